// One read of a file, every pair of a tolerance sweep: each cross-section is thinned with each
// pair by the filter's own vertex-aware filters, and fitted under the point limit when there is
// one, exactly as a run with that pair would thin it, and the report's figures are summed per
// pair. Under acceptance limits each cross-section's figures are kept for the pairs that can
// still be recommended, so that the recommended pair's rows can be made at the end.
#pragma once

#include "RWTIsvDlist.h"
#include "acceptanceLimits.h"
#include "pointLimitFit.h"
#include "pointRecords.h"
#include "profileFigures.h"
#include "sectionObserver.h"
#include "slopeSweep.h"
#include "survivorFigures.h"
#include "sweepResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SweepAccumulator {
public:
  // `maxPoints` is the point limit every pair fits each cross-section under; 0 for none.
  SweepAccumulator(std::span<const ToleranceValue> distances,
                   std::span<const ToleranceValue> slopes, const AcceptanceLimits &limits,
                   std::size_t maxPoints = 0);

  // Adds a cross-section that makes a row of the report: its valid surface points, with their
  // vertex flags, its unreadable surface lines, and its row's place among the rows (from 0).
  // Throws std::bad_alloc when memory runs out.
  void add(std::span<const SurfaceSample> points, std::size_t unreadableLines, std::size_t row);
  // The same, in the place after the cross-sections added so far.
  void add(std::span<const SurfaceSample> points, std::size_t unreadableLines) {
    add(points, unreadableLines, crossSections_);
  }

  // Takes in what another accumulator of the same pairs and limits added.
  void merge(SweepAccumulator &&other);

  // The figures of every pair; no recommendation.
  SweepResult result() const;

  // Sets the figures, the points removed to fit and the limits beyond in `rows`, one per
  // cross-section added, to what thinning with `pair` (an index into result().pairs) gave them.
  // Only a pair with no cross-section beyond a limit has them, as the recommended pair; the rows
  // of another are left as they are.
  void fillRows(std::size_t pair, std::span<SectionRow> rows) const;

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

  // The figures that one or more consecutive pairs give a cross-section, the ones that differ
  // from pair to pair; 32-bit counts, since a cross-section's points are counted in 32 bits.
  struct PairRun {
    std::uint32_t firstPair = 0;
    std::uint32_t pairs = 0;
    std::uint32_t survivors = 0;
    std::uint32_t verticesKept = 0;
    std::uint32_t removedToFit = 0;
    double maxDeviation = 0.0;
    double maxDeviationStation = 0.0;
    double maxDeviationZ = 0.0;
    double maxDeviationThinnedZ = 0.0;
    double area = 0.0;
    double lowestChange = 0.0;
  };
  // A cross-section's kept figures: those that no pair changes, and the runs of pairs that can
  // still be recommended.
  struct KeptRow {
    std::size_t row = 0;
    ProfileFigures unthinned;
    std::vector<PairRun> runs;
  };

  // Lists of records, reused from one pair and one cross-section to the next; a copy starts
  // empty.
  struct Lists {
    RWTIsvDlist<ptIn3space> original;
    RWTIsvDlist<ptIn3space> afterDistance;
    RWTIsvDlist<ptIn3space> thinned;
    Lists() = default;
    Lists(const Lists &) {}
    Lists &operator=(const Lists &) { return *this; }
  };

  // How far a pair's figures are measured: only a pair that may be recommended needs the area.
  enum class Measured : unsigned char { none, withoutArea, withArea };

  void thinRow(bool fitting);
  const ProfileFigures &figuresOf(std::size_t s, bool area);
  void note(PairTotals &totals, const ProfileFigures &figures, std::size_t validPoints,
            std::size_t unreadableLines);
  void keep(std::size_t pair, const ProfileFigures &figures, std::size_t removedToFit);

  std::vector<ToleranceValue> distances_;
  std::vector<ToleranceValue> slopes_;
  AcceptanceLimits limits_;
  std::size_t maxPoints_;
  std::vector<PairTotals> totals_;
  std::size_t crossSections_ = 0;
  bool keepsRows_; // only limits make a recommendation
  std::vector<KeptRow> keptRows_;
  // Scratch storage, reused from one cross-section to the next.
  std::vector<SurfaceSample> samples_;
  std::vector<double> stations_;
  MeasuredProfile profile_;
  Lists lists_;
  // Of the current distance, one per slope: the places of the points kept, their figures,
  // how far these are measured, whether it keeps what the previous slope kept, and the
  // points removed to fit.
  std::vector<std::vector<std::uint32_t>> rowKept_;
  std::vector<ProfileFigures> rowFigures_;
  std::vector<Measured> rowMeasured_;
  std::vector<char> rowRepeats_;
  std::vector<std::size_t> rowRemovedToFit_;
  std::vector<PairRun> runs_;
  SlopeSweep slopeSweep_;                   // over the current distance's survivors
  std::vector<std::uint32_t> slopeKept_;    // their positions that a slope keeps
  std::vector<std::uint32_t> distanceKept_; // the places of the points a filter kept
  std::vector<std::uint32_t> previousDistanceKept_;
  PointLimitFit fit_;
};

// The nearest-rank 95th percentile of `values` (reordered): the smallest value with at least 95 %
// of them at or below it; values that are not numbers count as the largest. 0 without values.
double percentile95(std::vector<double> &values);
