// Thinning by change of slope, sparing the ends and vertices.
#include "slopeFilter.h"

#include <cmath>

void slopeFilter(RWTIsvDlist<ptIn3space> &surface, VelDouble tolerance) {
  std::size_t i = 1;
  while (i + 1 < surface.entries()) {
    const ptIn3space *current = surface.at(i);
    if (current->vertex == 1) {
      ++i;
      continue;
    }
    const ptIn3space *previous = surface.at(i - 1);
    const ptIn3space *next = surface.at(i + 1);
    double forwardRun = pt2ptDist2D(current, next);
    double backwardRun = pt2ptDist2D(current, previous);
    double forwardSlope = (next->z - current->z) / forwardRun;
    double backwardSlope = (current->z - previous->z) / backwardRun;
    // Strict, and false for a zero run: an infinite or undefined slope change keeps the point.
    if (std::fabs(forwardSlope - backwardSlope) < static_cast<double>(tolerance))
      delete surface.removeAt(i);
    else
      ++i;
  }
}
