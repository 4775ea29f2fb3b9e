// Bit-for-bit comparison of profile figures, for the checks that one way of measuring a
// cross-section gives exactly what another gives.
#pragma once

#include "profileFigures.h"

#include <cstring>

inline bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool sameFigures(const ProfileFigures &a, const ProfileFigures &b) {
  return a.points == b.points && a.survivors == b.survivors && a.verticesKept == b.verticesKept &&
         sameBits(a.length, b.length) && sameBits(a.maxDeviation, b.maxDeviation) &&
         sameBits(a.maxDeviationStation, b.maxDeviationStation) &&
         sameBits(a.maxDeviationZ, b.maxDeviationZ) &&
         sameBits(a.maxDeviationThinnedZ, b.maxDeviationThinnedZ) && sameBits(a.area, b.area) &&
         sameBits(a.lowestChange, b.lowestChange) && sameBits(a.lowestZ, b.lowestZ) &&
         sameBits(a.elevationScale, b.elevationScale);
}
