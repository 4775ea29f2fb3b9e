// A cross-section's place in plan.
#include "planLine.h"

PlanLine planLineOf(const FinishedCrossSection &crossSection) {
  PlanLine line;
  if (crossSection.cutLine.size() >= 2) {
    line.points.assign(crossSection.cutLine.begin(), crossSection.cutLine.end());
    line.fromCutLine = true;
    return line;
  }
  // The surface line runs along the cut line; its ends span the valley as the cut line does.
  if (crossSection.points.size() >= 2) {
    const SurfaceSample &first = crossSection.points.front();
    const SurfaceSample &last = crossSection.points.back();
    line.points = {{first.x, first.y}, {last.x, last.y}};
  }
  return line;
}
