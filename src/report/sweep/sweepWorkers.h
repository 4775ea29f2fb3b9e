// The sweep on every usable processor: the reader copies each cross-section's points into one of
// a fixed ring of job slots and hands the slot to a work queue, whose workers thin it with every
// pair into their own accumulators; at the end the accumulators are merged, so the figures do not
// depend on which worker took which cross-section. Each cross-section goes with its place in the
// input, so that rows kept out of order find their places. Memory stays bounded by the slots'
// points and the rows the accumulators keep.
#pragma once

#include "WorkQueue.h"
#include "sweepAccumulator.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class SweepWorkers {
public:
  // Starts `threads` workers, each with an empty copy of `empty`; with fewer than 2, or when no
  // thread can be started, the cross-sections are thinned on the calling thread. Memory that runs
  // out here is reported by add() and finish().
  SweepWorkers(const SweepAccumulator &empty, unsigned threads);

  // Hands over a cross-section (its points are copied), waiting for the slot it goes into. False
  // once memory has run out anywhere in the sweep, after which nothing more is handed over. What
  // else a worker threw is rethrown here or by finish().
  bool add(std::span<const SurfaceSample> points, std::size_t unreadableLines);

  // Waits for the workers and merges their figures into `into`, and the rows they kept; false
  // when memory ran out.
  bool finish(SweepAccumulator &into);

private:
  struct Job {
    std::vector<SurfaceSample> points;
    std::size_t unreadableLines = 0;
    std::size_t row = 0; // its place among the cross-sections handed over
  };

  void start(const SweepAccumulator &empty, unsigned threads);
  void handOver(std::span<const SurfaceSample> points, std::size_t unreadableLines);
  void waitForAll();

  std::vector<SweepAccumulator> accumulators_; // one per worker, or one for the calling thread
  std::vector<Job> jobs_;                      // the ring of slots, reused
  std::size_t nextJob_ = 0;
  std::size_t handedOver_ = 0;
  bool memoryFailed_ = false;
  // Last, so that its threads stop before the slots and accumulators they use go away.
  std::unique_ptr<WorkQueue> queue_;
};
