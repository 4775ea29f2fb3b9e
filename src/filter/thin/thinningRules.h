// What a run thins by: the two tolerances and, when one is given, the point limit that every
// cross-section is fitted under.
#pragma once

#include "VelDouble.h"

#include <cstddef>

struct ThinningRules {
  VelDouble distance{10.0, -1};
  VelDouble slope{0.0005, -1};
  std::size_t maxPoints = 0; // 0 when there is no limit
  // False for an observer that needs only the points and their vertices: nothing is removed.
  bool thin = true;
};
