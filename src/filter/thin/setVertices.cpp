// Vertex marking by forward searches along the surface line and a backward search for the
// last cut point.
#include "setVertices.h"

#include "pointOutput.h"
#include "tenthPower.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {
// The coarsest decimals seen in one search and the plan tolerances they give. 0.1 raised to
// the decimals is looked up only when the minimum drops.
class DecimalTolerance {
public:
  explicit DecimalTolerance(const ptIn2space &cut)
      : xDecimals_(std::min(cut.x.precision(), ptIn3space::maxDecimals)),
        yDecimals_(std::min(cut.y.precision(), ptIn3space::maxDecimals)),
        xTolerance_(tenthPower(xDecimals_)), yTolerance_(tenthPower(yDecimals_)) {}

  bool matches(const ptIn2space &cut, const ptIn3space &surface) {
    if (surface.xDecimals < xDecimals_) {
      xDecimals_ = surface.xDecimals;
      xTolerance_ = tenthPower(xDecimals_);
    }
    if (surface.yDecimals < yDecimals_) {
      yDecimals_ = surface.yDecimals;
      yTolerance_ = tenthPower(yDecimals_);
    }
    // Non-strict: a difference equal to one unit of the last decimal still matches.
    double dx = static_cast<double>(cut.x) - surface.x;
    double dy = static_cast<double>(cut.y) - surface.y;
    return std::fabs(dx) <= xTolerance_ && std::fabs(dy) <= yTolerance_;
  }

private:
  int xDecimals_;
  int yDecimals_;
  double xTolerance_;
  double yTolerance_;
};

void reportNotFound(std::ostream &diagnostics, const ptIn2space &cut) {
  diagnostics << "Could not find vertex: " << cut << std::endl;
}

// Searches forward from `scan` for the first point that matches `cut` and marks it; the points
// passed lose the marks they were read with. Returns where the next search starts.
std::size_t markForward(std::span<ptIn3space> points, std::size_t scan, const ptIn2space &cut) {
  DecimalTolerance tolerance(cut);
  for (; scan < points.size(); ++scan) {
    ptIn3space &point = points[scan];
    point.vertex = 0;
    if (tolerance.matches(cut, point)) {
      point.vertex = 1;
      return scan + 1;
    }
  }
  return scan;
}
} // namespace

int setVertices(RWTIsvDlist<ptIn3space> &surface, const RWTIsvDlist<ptIn2space> &cut,
                std::ostream &diagnostics) {
  std::span<ptIn3space> points = surface.elements();
  std::span<const ptIn2space> cutPoints = cut.elements();
  const std::size_t n = points.size();
  // The marks read with the points are cleared in the same walk as the forward searches, so a
  // large cross-section's records are read once.
  std::size_t scan = 0;
  if (!cutPoints.empty()) {
    for (const ptIn2space &point : cutPoints.first(cutPoints.size() - 1))
      scan = markForward(points, scan, point);
  }
  for (ptIn3space &point : points.subspan(scan))
    point.vertex = 0;
  if (cutPoints.empty())
    return 0;

  // The last cut point: searched backward over the whole line, unless a forward search has
  // already passed its end.
  const ptIn2space &last = cutPoints.back();
  bool found = false;
  if (scan < n) {
    DecimalTolerance tolerance(last);
    for (std::size_t i = n; i-- > 0;) {
      if (tolerance.matches(last, points[i])) {
        points[i].vertex = 1;
        found = true;
        break;
      }
    }
  }
  if (!found)
    reportNotFound(diagnostics, last);
  return static_cast<int>(cutPoints.size());
}
