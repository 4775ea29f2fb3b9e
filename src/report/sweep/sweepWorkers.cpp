// The ring of job slots between the reader and the sweep's work queue. A slot belongs to the
// reading thread until it is pushed and again once waitFor() has returned for it; a worker touches
// only its own accumulator, which is read only after every slot has been waited for.
#include "sweepWorkers.h"

#include "exhaustedMemory.h"

#include <algorithm>
#include <cstddef>
#include <utility>

SweepWorkers::SweepWorkers(const SweepAccumulator &empty, unsigned threads) {
  memoryFailed_ = !completesInMemory([&] { start(empty, threads); });
}

void SweepWorkers::start(const SweepAccumulator &empty, unsigned threads) {
  // The accumulators exist before any worker that uses them.
  accumulators_.assign(std::max(threads, 1U), empty);
  if (threads < 2)
    return;
  jobs_.resize(2 * static_cast<std::size_t>(threads));
  queue_ = std::make_unique<WorkQueue>(threads, jobs_.size(), [this](std::size_t job, unsigned w) {
    accumulators_[w].add(jobs_[job].points, jobs_[job].unreadableLines, jobs_[job].row);
  });
  unsigned started = queue_->workers();
  if (started == 0)
    queue_.reset();
  accumulators_.erase(accumulators_.begin() + static_cast<std::ptrdiff_t>(std::max(started, 1U)),
                      accumulators_.end());
}

bool SweepWorkers::add(std::span<const SurfaceSample> points, std::size_t unreadableLines) {
  if (memoryFailed_)
    return false;
  memoryFailed_ = !completesInMemory([&] { handOver(points, unreadableLines); });
  return !memoryFailed_;
}

void SweepWorkers::handOver(std::span<const SurfaceSample> points, std::size_t unreadableLines) {
  std::size_t row = handedOver_++;
  if (!queue_) {
    accumulators_.front().add(points, unreadableLines, row);
    return;
  }
  // The slot's previous cross-section must be thinned, or its failure known, before refilling.
  queue_->waitFor(nextJob_);
  Job &job = jobs_[nextJob_];
  job.points.assign(points.begin(), points.end());
  job.unreadableLines = unreadableLines;
  job.row = row;
  queue_->push(nextJob_);
  nextJob_ = (nextJob_ + 1) % jobs_.size();
}

void SweepWorkers::waitForAll() {
  if (!queue_)
    return;
  for (std::size_t job = 0; job < jobs_.size(); ++job)
    queue_->waitFor(job);
}

bool SweepWorkers::finish(SweepAccumulator &into) {
  if (memoryFailed_)
    return false;
  memoryFailed_ = !completesInMemory([&] {
    waitForAll();
    for (SweepAccumulator &accumulator : accumulators_)
      into.merge(std::move(accumulator));
  });
  return !memoryFailed_;
}
