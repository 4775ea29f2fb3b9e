// The pair a sweep recommends: among the pairs that keep every cross-section within the
// acceptance limits, the one with the fewest points out.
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
