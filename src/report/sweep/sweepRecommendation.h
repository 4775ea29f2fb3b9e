// The pair a sweep recommends: among the pairs that keep every cross-section within the
// acceptance limits, the one with the fewest points out; and, when none does, the pair that
// comes closest.
#pragma once

#include "sweepResult.h"

#include <cstddef>
#include <optional>
#include <span>

// The index of the recommended pair: the fewest points out among the pairs with no
// cross-section beyond a limit; among equals the larger slope, then the larger distance, then
// the first, so that the choice does not depend on the order of the lists. None when no limit
// is given or no pair qualifies.
std::optional<std::size_t> recommendPair(std::span<const PairFigures> pairs, bool limitsGiven);

// The index of the pair that comes closest to the limits: the fewest cross-sections beyond
// them, then the fewest points out, then as recommendPair breaks ties. None without pairs.
std::optional<std::size_t> closestPair(std::span<const PairFigures> pairs);

// Whether `pair` breaks the limit on points and no other: its deviations and rises are
// acceptable, it keeps too many points.
bool onlyTooManyPoints(const PairFigures &pair);
