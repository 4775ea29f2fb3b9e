// The slope filter's walk over prepared forward runs and slopes.
#include "slopeSweep.h"

#include <cmath>
#include <cstddef>

void SlopeSweep::prepare(std::span<const ptIn3space> points) {
  points_ = points;
  std::size_t n = points.size();
  forwardRun_.resize(n);
  forwardSlope_.resize(n);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    forwardRun_[i] = pt2ptDist2D(points[i], points[i + 1]);
    forwardSlope_[i] = (points[i + 1].z - points[i].z) / forwardRun_[i];
  }
}

void SlopeSweep::thin(double limit, std::vector<std::uint32_t> &kept) const {
  kept.clear();
  std::size_t n = points_.size();
  if (n < 2) {
    for (std::size_t i = 0; i < n; ++i)
      kept.push_back(static_cast<std::uint32_t>(i));
    return;
  }
  kept.push_back(0);
  std::size_t previous = 0; // the last point kept
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const ptIn3space &current = points_[i];
    if (current.vertex != 1) {
      double backwardSlope = 0.0;
      if (previous + 1 == i) {
        backwardSlope = forwardSlope_[previous];
      } else {
        double backwardRun = pt2ptDist2D(current, points_[previous]);
        backwardSlope = (current.z - points_[previous].z) / backwardRun;
      }
      // Strict, and false for a zero run: an infinite or undefined slope change keeps the
      // point.
      if (std::fabs(forwardSlope_[i] - backwardSlope) < limit)
        continue;
    }
    kept.push_back(static_cast<std::uint32_t>(i));
    previous = i;
  }
  kept.push_back(static_cast<std::uint32_t>(n - 1));
}
