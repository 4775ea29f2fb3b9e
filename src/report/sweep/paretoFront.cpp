// The Pareto front of a sweep's pairs by one sort and one walk: in order of deviation, a pair is
// on the front when it removes the most among those of its deviation and more than every pair of
// a smaller deviation.
#include "paretoFront.h"

#include "reportFormat.h"

#include <algorithm>
#include <cmath>

std::vector<std::size_t> paretoFront(std::span<const PairFigures> pairs) {
  std::vector<std::size_t> order;
  std::vector<double> reduction(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    reduction[i] = reductionPercent(pairs[i].pointsIn, pairs[i].pointsOut);
    if (std::isfinite(pairs[i].largestDeviation))
      order.push_back(i);
  }
  // Deviation up, reduction down, index up: the first of a run of equal deviations removes most.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    double deviationA = pairs[a].largestDeviation;
    double deviationB = pairs[b].largestDeviation;
    if (deviationA != deviationB)
      return deviationA < deviationB;
    if (reduction[a] != reduction[b])
      return reduction[a] > reduction[b];
    return a < b;
  });

  std::vector<std::size_t> front;
  bool anyBefore = false;
  double bestBefore = 0.0; // the largest reduction at a smaller deviation
  for (std::size_t at = 0; at < order.size();) {
    std::size_t end = at;
    double deviation = pairs[order[at]].largestDeviation;
    while (end < order.size() && pairs[order[end]].largestDeviation == deviation)
      ++end;
    double best = reduction[order[at]];
    if (!anyBefore || best > bestBefore) {
      for (std::size_t k = at; k < end && reduction[order[k]] == best; ++k)
        front.push_back(order[k]);
      bestBefore = best;
    }
    anyBefore = true;
    at = end;
  }
  return front;
}
