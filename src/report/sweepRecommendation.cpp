// Choosing the recommended pair of a sweep.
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
