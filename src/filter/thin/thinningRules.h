// What a run thins by: the two tolerances with the texts they were given as, and, when one is
// given, the point limit that every cross-section is fitted under. The tolerances' defaults are
// written here alone; the help texts and the page take them from here.
#pragma once

#include "VelDouble.h"

#include <cstddef>
#include <string_view>

inline constexpr std::string_view defaultDistanceText = "10.0";
inline constexpr std::string_view defaultSlopeText = "0.0005";

// A default tolerance: the value of its text, in the free form (precision -1) that marks it as
// not given.
inline VelDouble defaultTolerance(std::string_view text) {
  return VelDouble(static_cast<double>(VelDouble(text)), -1);
}

struct ThinningRules {
  VelDouble distance = defaultTolerance(defaultDistanceText);
  VelDouble slope = defaultTolerance(defaultSlopeText);
  std::size_t maxPoints = 0; // 0 when there is no limit
  // False for an observer that needs only the points and their vertices: nothing is removed.
  bool thin = true;
  // The tolerances as given, without surrounding blanks, or their defaults.
  std::string_view distanceText = defaultDistanceText;
  std::string_view slopeText = defaultSlopeText;
};
