// Which acceptance limits of a thinning (requestLimits.h: how far the thinned profile may stray,
// how much the lowest point may rise, how many points a cross-section may keep) a cross-section's
// figures go beyond, and the limits' names in the tables.
#pragma once

#include "profileFigures.h"
#include "requestLimits.h"

#include <string>
#include <string_view>

// The limit's name in the tables ("deviation").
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
