// Acceptance limits of a thinning: how far the thinned profile may stray, how much the lowest
// point may rise and how many points a cross-section may keep; and which of them a cross-section
// goes beyond.
#pragma once

#include "profileFigures.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class LimitKind { deviation, rise, points };
inline constexpr std::size_t limitCount = 3;

struct Limit {
  bool given = false;
  double value = 0.0;
  std::string_view text; // as given on the command line
};

struct AcceptanceLimits {
  std::array<Limit, limitCount> limits;

  Limit &operator[](LimitKind kind) { return limits[static_cast<std::size_t>(kind)]; }
  const Limit &operator[](LimitKind kind) const { return limits[static_cast<std::size_t>(kind)]; }
  bool any() const;
};

// The option that sets a limit ("--max-deviation") and the limit's name in the tables
// ("deviation").
std::string_view limitOption(LimitKind kind);
std::string_view limitName(LimitKind kind);

// The limits a cross-section is beyond, one bit per LimitKind; 0 when it is within all of them.
using BeyondLimits = unsigned;

// A figure is beyond its limit when it is greater, or when it is not a number: a deviation
// that cannot be computed cannot be accepted. A figure at its limit is within it: the deviation
// and the rise are computed in binary from decimal elevations, so they count as at the limit
// when they pass it by no more than atLimitTolerance of the larger of the limit and the
// cross-section's largest elevation (ProfileFigures::elevationScale). The limit on points counts
// the valid surface points kept; unreadable lines are kept too, but are no points.
BeyondLimits beyondLimits(const AcceptanceLimits &limits, const ProfileFigures &figures);

// Far above the few units in the last place that binary arithmetic adds to a figure, far below
// the last decimal of a surveyed elevation.
inline constexpr double atLimitTolerance = 1e-12;

// The names of the limits in `beyond`, joined by ','; nothing when it is empty.
void appendLimitNames(std::string &out, BeyondLimits beyond);
