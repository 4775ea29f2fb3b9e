// One read of a file, every pair of a tolerance sweep: each cross-section is thinned with each
// pair by the filter's own vertex-aware filters, and fitted under the point limit when there is
// one, exactly as a run with that pair would thin it, and the report's figures are summed per
// pair.
#pragma once

#include "acceptanceLimits.h"
#include "pointLimitFit.h"
#include "profileFigures.h"
#include "sectionObserver.h"
#include "sweepResult.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

class SweepAccumulator {
public:
  // `maxPoints` is the point limit every pair fits each cross-section under; 0 for none.
  SweepAccumulator(std::span<const ToleranceValue> distances,
                   std::span<const ToleranceValue> slopes, const AcceptanceLimits &limits,
                   std::size_t maxPoints = 0);

  // Adds a cross-section that makes a row of the report: its valid surface points, with their
  // vertex flags, and its unreadable surface lines. Throws std::bad_alloc when memory runs out.
  void add(std::span<const SurfaceSample> points, std::size_t unreadableLines);

  // Takes in what another accumulator of the same pairs and limits added.
  void merge(const SweepAccumulator &other);

  // The figures of every pair; no recommendation.
  SweepResult result() const;

private:
  struct PairTotals {
    std::size_t pointsIn = 0;
    std::size_t pointsOut = 0;
    double largestDeviation = 0.0;
    double largestLowestChange = 0.0;
    std::size_t beyondLimits = 0;
    std::array<std::size_t, limitCount> beyondByLimit{};
    std::vector<double> deviations; // each cross-section's max deviation
  };

  void note(PairTotals &totals, const ProfileFigures &figures, std::size_t validPoints,
            std::size_t unreadableLines);
  void rememberProfile();

  std::vector<ToleranceValue> distances_;
  std::vector<ToleranceValue> slopes_;
  AcceptanceLimits limits_;
  std::size_t maxPoints_;
  std::vector<PairTotals> totals_;
  std::size_t crossSections_ = 0;
  // Scratch storage, reused from one cross-section to the next.
  std::vector<SurfaceSample> samples_;
  std::vector<double> stations_;
  std::vector<ProfileFigures> rowFigures_; // of the current distance, one per slope
  std::vector<std::size_t> distanceKept_;  // the places of the points a filter kept
  std::vector<std::size_t> previousDistanceKept_;
  std::vector<std::size_t> slopeKept_;
  std::vector<std::size_t> previousSlopeKept_;
  PointLimitFit fit_;
};

// The nearest-rank 95th percentile of `values` (reordered): the smallest value with at least 95 %
// of them at or below it; values that are not numbers count as the largest. 0 without values.
double percentile95(std::vector<double> &values);
