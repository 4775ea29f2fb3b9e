// The figures of a tolerance sweep: for each pair of tolerances tried, the report's figures over
// every cross-section, and the pair recommended under the acceptance limits.
#pragma once

#include "acceptanceLimits.h"
#include "reportData.h"
#include "thinRequest.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// What thinning every cross-section with one pair gives, as the report of a run with that pair
// would show it.
struct PairFigures {
  ToleranceValue distance;
  ToleranceValue slope;
  std::size_t pointsIn = 0;
  std::size_t pointsOut = 0;
  double largestDeviation = 0.0;    // the largest max deviation of a cross-section
  double p95Deviation = 0.0;        // the 95th percentile (nearest rank) of the max deviations
  double largestLowestChange = 0.0; // the largest lowest change of a cross-section
  std::size_t beyondLimits = 0;     // cross-sections beyond an acceptance limit
  // Cross-sections beyond each limit, by LimitKind; one beyond two limits counts in both.
  std::array<std::size_t, limitCount> beyondByLimit{};
};

struct SweepResult {
  std::vector<ToleranceValue> distances;
  std::vector<ToleranceValue> slopes;
  // Every pair, distance by distance: pairs[d * slopes.size() + s].
  std::vector<PairFigures> pairs;
  std::size_t crossSections = 0;
  // The index of the recommended pair; none without limits or when no pair keeps every
  // cross-section within them.
  std::optional<std::size_t> recommended;
  // The rows of the recommended pair, as a report run with it would have them, with each
  // cross-section's plan line; empty without a recommended pair.
  std::vector<SectionRow> recommendedRows;
};

// What the sweep describes besides its figures.
struct SweepRun {
  std::string_view inputName; // as given on the command line
  AcceptanceLimits limits;
  bool incomplete = false; // the run stopped before the end of the input
};
