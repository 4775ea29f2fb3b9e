// The sweep on every usable processor: the reader hands each cross-section's points to worker
// threads, each of which thins them with every pair into its own accumulator; at the end the
// accumulators are merged. The figures do not depend on which worker took which cross-section.
// At most a few cross-sections wait at a time, so memory stays bounded by the largest ones.
#pragma once

#include "sweepAccumulator.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

class SweepWorkers {
public:
  // Starts `threads` workers, each with an empty copy of `empty`; with fewer than 2, or when no
  // thread can be started, the cross-sections are thinned on the calling thread.
  SweepWorkers(const SweepAccumulator &empty, unsigned threads);
  ~SweepWorkers();
  SweepWorkers(const SweepWorkers &) = delete;
  SweepWorkers &operator=(const SweepWorkers &) = delete;

  // Hands over a cross-section (its points are copied); waits while enough are waiting. False
  // once memory has run out anywhere, after which nothing more is thinned.
  bool add(std::span<const SurfaceSample> points, std::size_t unreadableLines);

  // Waits for the workers and merges their figures into `into`; false when memory ran out.
  bool finish(SweepAccumulator &into);

private:
  struct Job {
    std::vector<SurfaceSample> points;
    std::size_t unreadableLines = 0;
  };

  void work(SweepAccumulator &accumulator);
  void stop();

  std::vector<std::unique_ptr<SweepAccumulator>> accumulators_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable jobWaiting_;
  std::condition_variable roomFree_;
  std::deque<Job> jobs_;
  std::vector<Job> spareJobs_; // their vectors are reused
  std::size_t maxWaiting_ = 0;
  bool stopping_ = false;
  bool memoryFailed_ = false;
};
