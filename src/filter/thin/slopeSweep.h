// The slope filter of one distance's survivors with every slope of a sweep. What does not depend
// on the slope, each point's run and slope to the next point, is computed once; a point whose
// previous survivor is the point just before it takes its backward run and slope from there,
// since they are the same expressions on the same two points. Every decision is the filter's
// own, bit for bit: the same points are kept.
#pragma once

#include "pointRecords.h"

#include <cstdint>
#include <span>
#include <vector>

class SlopeSweep {
public:
  // Computes the forward runs and slopes of `points`, which must stay in place while thin() is
  // used.
  void prepare(std::span<const ptIn3space> points);

  // The positions in the prepared points of those slopeFilter keeps with `limit`.
  void thin(double limit, std::vector<std::uint32_t> &kept) const;

private:
  std::span<const ptIn3space> points_;
  std::vector<double> forwardRun_;
  std::vector<double> forwardSlope_;
};
