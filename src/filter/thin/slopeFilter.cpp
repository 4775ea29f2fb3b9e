// Thinning by change of slope, sparing the ends and vertices. The surface line is walked once:
// points before `kept` are the thinned line so far, whose last one is the previous point of
// the one being judged.
#include "slopeFilter.h"

#include <cmath>

void slopeFilter(RWTIsvDlist<ptIn3space> &surface, VelDouble tolerance) {
  const double limit = static_cast<double>(tolerance);
  std::span<ptIn3space> points = surface.elements();
  const std::size_t n = points.size();
  if (n < 2)
    return;
  std::size_t kept = 1;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const ptIn3space &current = points[i];
    if (current.vertex != 1) {
      const ptIn3space &previous = points[kept - 1];
      const ptIn3space &next = points[i + 1];
      double forwardRun = pt2ptDist2D(current, next);
      double backwardRun = pt2ptDist2D(current, previous);
      double forwardSlope = (next.z - current.z) / forwardRun;
      double backwardSlope = (current.z - previous.z) / backwardRun;
      // Strict, and false for a zero run: an infinite or undefined slope change keeps the
      // point.
      if (std::fabs(forwardSlope - backwardSlope) < limit)
        continue;
    }
    points[kept++] = current;
  }
  points[kept++] = points[n - 1];
  surface.truncate(kept);
}
