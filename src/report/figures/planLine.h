// Where a cross-section lies in plan, for the map and the GIS layer: its cut line as the file
// gives it, or, when it has no cut line of two points, the ends of its surface line.
#pragma once

#include "sectionObserver.h"

#include <vector>

struct PlanLine {
  std::vector<PlanPoint> points; // none when the cross-section has no plan position at all
  bool fromCutLine = false;      // the cut line, not the surface line's ends
};

PlanLine planLineOf(const FinishedCrossSection &crossSection);
