// Choosing the recommended pair of a sweep, or the closest one when none qualifies.
#include "sweepRecommendation.h"

namespace {
// A is preferred to B: fewer points out, then the larger slope, then the larger distance.
bool isPreferred(const PairFigures &a, const PairFigures &b) {
  if (a.pointsOut != b.pointsOut)
    return a.pointsOut < b.pointsOut;
  if (a.slope.value != b.slope.value)
    return a.slope.value > b.slope.value;
  return a.distance.value > b.distance.value;
}

// A bit per LimitKind with a cross-section beyond it.
BeyondLimits blockingLimits(const PairFigures &pair) {
  BeyondLimits limits = 0;
  for (std::size_t k = 0; k < limitCount; ++k)
    if (pair.beyondByLimit[k] > 0)
      limits |= 1u << k;
  return limits;
}
} // namespace

std::optional<std::size_t> recommendPair(std::span<const PairFigures> pairs, bool limitsGiven) {
  if (!limitsGiven)
    return std::nullopt;
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].beyondLimits > 0)
      continue;
    if (!best || isPreferred(pairs[i], pairs[*best]))
      best = i;
  }
  return best;
}

std::optional<std::size_t> closestPair(std::span<const PairFigures> pairs) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (!best || pairs[i].beyondLimits < pairs[*best].beyondLimits ||
        (pairs[i].beyondLimits == pairs[*best].beyondLimits && isPreferred(pairs[i], pairs[*best])))
      best = i;
  }
  return best;
}

bool onlyTooManyPoints(const PairFigures &pair) {
  return blockingLimits(pair) == 1u << static_cast<unsigned>(LimitKind::points);
}
