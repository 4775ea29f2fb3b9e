// A bounded queue of cross-sections between the reader and the sweep's worker threads.
#include "sweepWorkers.h"

#include <new>
#include <system_error>

// The first accumulator always exists, and it alone takes the work when fewer than 2 threads are
// asked for or none start. Up to twice as many jobs as threads may wait, so with 4 threads at most
// 8 cross-sections are queued.
SweepWorkers::SweepWorkers(const SweepAccumulator &empty, unsigned threads) {
  accumulators_.push_back(std::make_unique<SweepAccumulator>(empty));
  if (threads < 2)
    return;
  maxWaiting_ = 2 * static_cast<std::size_t>(threads);
  // A thread that cannot be started throws std::system_error and ends the loop. The threads
  // already running keep their accumulators; with no thread started, `threads_` stays empty and
  // add() thins on the calling thread.
  try {
    for (unsigned t = 1; t < threads; ++t)
      accumulators_.push_back(std::make_unique<SweepAccumulator>(empty));
    for (const auto &accumulator : accumulators_)
      threads_.emplace_back([this, worker = accumulator.get()] { work(*worker); });
  } catch (const std::system_error &) {
    // The threads that did start share the work; with none, it is done here.
  }
}

SweepWorkers::~SweepWorkers() {
  stop();
}

// `stopping_` is set under the lock so that no worker can check it and then wait past the
// notification. Clearing `threads_` turns the destructor's second call into a no-op after
// finish().
void SweepWorkers::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobWaiting_.notify_all();
  for (std::thread &thread : threads_)
    thread.join();
  threads_.clear();
}

// With no worker threads, the cross-section is thinned here at once into the first accumulator.
bool SweepWorkers::add(std::span<const SurfaceSample> points, std::size_t unreadableLines) {
  if (threads_.empty()) {
    if (memoryFailed_)
      return false;
    try {
      accumulators_.front()->add(points, unreadableLines);
    } catch (const std::bad_alloc &) {
      memoryFailed_ = true;
    }
    return !memoryFailed_;
  }
  std::unique_lock lock(mutex_);
  // A memory failure also ends the wait, so add() cannot block forever on workers that have
  // already quit.
  roomFree_.wait(lock, [this] { return jobs_.size() < maxWaiting_ || memoryFailed_; });
  if (memoryFailed_)
    return false;
  Job job;
  // A spare job's vector keeps its capacity, so copying the next cross-section usually needs no
  // new allocation.
  if (!spareJobs_.empty()) {
    job = std::move(spareJobs_.back());
    spareJobs_.pop_back();
  }
  // The points are copied while the workers go on.
  lock.unlock();
  bool copied = true;
  try {
    job.points.assign(points.begin(), points.end());
    job.unreadableLines = unreadableLines;
  } catch (const std::bad_alloc &) {
    copied = false;
  }
  lock.lock();
  try {
    if (copied)
      jobs_.push_back(std::move(job));
  } catch (const std::bad_alloc &) {
    copied = false;
  }
  // Once memory has failed, the workers are woken so they see `memoryFailed_` and return.
  if (!copied) {
    memoryFailed_ = true;
    jobWaiting_.notify_all();
    return false;
  }
  lock.unlock();
  jobWaiting_.notify_one();
  return true;
}

void SweepWorkers::work(SweepAccumulator &accumulator) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // A worker leaves only when memory has failed, or when stop() was called and the queue is
    // empty. Jobs queued before stop() are therefore still thinned.
    jobWaiting_.wait(lock, [this] { return !jobs_.empty() || stopping_ || memoryFailed_; });
    if (memoryFailed_ || jobs_.empty())
      return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    // Taking a job frees a queue slot, so one waiting add() can go on.
    roomFree_.notify_one();
    bool added = true;
    try {
      accumulator.add(job.points, job.unreadableLines);
    } catch (const std::bad_alloc &) {
      added = false;
    }
    lock.lock();
    if (!added) {
      memoryFailed_ = true;
      roomFree_.notify_all();
      jobWaiting_.notify_all();
      return;
    }
    try {
      spareJobs_.push_back(std::move(job));
    } catch (const std::bad_alloc &) {
      // The job's storage is simply not reused.
    }
  }
}

// stop() joins every worker, after which the accumulators are read without the lock.
bool SweepWorkers::finish(SweepAccumulator &into) {
  stop();
  if (memoryFailed_)
    return false;
  for (const auto &accumulator : accumulators_)
    into.merge(*accumulator);
  return true;
}
