// Which acceptance limits a cross-section's figures go beyond.
#include "acceptanceLimits.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::array<std::string_view, limitCount> names = {"deviation", "rise", "points"};

bool isBeyond(const Limit &limit, double figure, double scale) {
  // The limit is raised by atLimitTolerance times the larger of its own size and the elevation
  // scale: a 0.5 limit with elevations up to 120 admits figures up to 0.5 + 1.2e-10. The negated
  // comparison counts a NaN figure as beyond, and a limit not given is never passed.
  double atLimit = limit.value + atLimitTolerance * std::max(std::fabs(limit.value), scale);
  return limit.given && !(figure <= atLimit);
}

// Bit k stands for the kind with index k, the same index into names, which lets appendLimitNames
// pair bits with names.
BeyondLimits bit(LimitKind kind) {
  return 1u << static_cast<unsigned>(kind);
}
} // namespace

std::string_view limitName(LimitKind kind) {
  return names[static_cast<std::size_t>(kind)];
}

BeyondLimits beyondLimits(const AcceptanceLimits &limits, const ProfileFigures &figures) {
  BeyondLimits beyond = 0;
  double scale = figures.elevationScale;
  if (isBeyond(limits[LimitKind::deviation], figures.maxDeviation, scale))
    beyond |= bit(LimitKind::deviation);
  if (isBeyond(limits[LimitKind::rise], figures.lowestChange, scale))
    beyond |= bit(LimitKind::rise);
  // A count is exact.
  if (isBeyond(limits[LimitKind::points], static_cast<double>(figures.survivors), 0.0))
    beyond |= bit(LimitKind::points);
  return beyond;
}

void appendLimitNames(std::string &out, BeyondLimits beyond) {
  bool first = true;
  // Names come out in the order of names, not in the order the bits were set.
  for (std::size_t k = 0; k < limitCount; ++k) {
    if ((beyond & (1u << k)) == 0)
      continue;
    if (!first)
      out += ',';
    out += names[k];
    first = false;
  }
}
