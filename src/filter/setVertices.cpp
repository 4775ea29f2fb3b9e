// Vertex marking by forward searches along the surface line and a backward search for the
// last cut point.
#include "setVertices.h"

#include "pointOutput.h"
#include "tenthPower.h"

#include <cmath>
#include <memory>
#include <ostream>

namespace {
// The coarsest decimals seen in one search and the plan tolerances they give. 0.1 raised to
// the decimals is looked up only when the minimum drops.
class DecimalTolerance {
public:
  explicit DecimalTolerance(const ptIn2space &cut)
      : xDecimals_(cut.x.precision()), yDecimals_(cut.y.precision()),
        xTolerance_(tenthPower(xDecimals_)), yTolerance_(tenthPower(yDecimals_)) {}

  bool matches(const ptIn2space &cut, const ptIn3space &surface) {
    if (surface.x.precision() < xDecimals_) {
      xDecimals_ = surface.x.precision();
      xTolerance_ = tenthPower(xDecimals_);
    }
    if (surface.y.precision() < yDecimals_) {
      yDecimals_ = surface.y.precision();
      yTolerance_ = tenthPower(yDecimals_);
    }
    // Non-strict: a difference equal to one unit of the last decimal still matches.
    double dx = cut.x - surface.x;
    double dy = cut.y - surface.y;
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
} // namespace

int setVertices(RWTIsvDlist<ptIn3space> &surface, RWTIsvDlist<ptIn2space> &cut,
                std::ostream &diagnostics) {
  std::size_t n = surface.entries();
  std::size_t m = cut.entries();
  surface.forEach([](ptIn3space &p) { p.vertex = 0; });

  std::size_t scan = 0;
  int taken = 0;
  while (std::unique_ptr<ptIn2space> point{cut.get()}) {
    ++taken;
    if (static_cast<std::size_t>(taken) < m) {
      DecimalTolerance tolerance(*point);
      for (; scan < n; ++scan) {
        ptIn3space *candidate = surface.at(scan);
        if (tolerance.matches(*point, *candidate)) {
          candidate->vertex = 1;
          ++scan;
          break;
        }
      }
      continue;
    }
    // The last cut point: searched backward over the whole line, unless a forward search has
    // already passed its end.
    bool found = false;
    if (scan < n) {
      DecimalTolerance tolerance(*point);
      for (std::size_t i = n; i-- > 0;) {
        ptIn3space *candidate = surface.at(i);
        if (tolerance.matches(*point, *candidate)) {
          candidate->vertex = 1;
          found = true;
          break;
        }
      }
    }
    if (!found)
      reportNotFound(diagnostics, *point);
  }
  return taken;
}
