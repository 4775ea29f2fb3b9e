// Thinning a cross-section with every pair of a sweep: the distance filter runs once per
// distance, and the slope filter over its result once per slope, then the fit under the point
// limit, which is the order in which the filter applies them.
#include "sweepAccumulator.h"

#include "coLocationFilter.h"
#include "pointRecords.h"
#include "profileFigures.h"
#include "slopeSweep.h"
#include "thinCrossSection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
using SurfaceList = RWTIsvDlist<ptIn3space>;

// The records the filter builds from these points: coordinates, vertex flag, and the point's
// place among them as its line start, which orders them as the reader's records are ordered.
void appendRecords(std::span<const SurfaceSample> points, SurfaceList &list) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    ptIn3space record;
    record.x = points[i].x;
    record.y = points[i].y;
    record.z = points[i].z;
    record.valid = 1;
    record.vertex = points[i].vertex ? 1 : 0;
    record.lineStart = static_cast<std::uint32_t>(i);
    list.append(record);
  }
}

void appendCopies(const SurfaceList &from, SurfaceList &to) {
  to.clear();
  from.forEach([&](const ptIn3space &point) { to.append(point); });
}

// The places of the points of `list` among the cross-section's points.
void collectOrders(const SurfaceList &list, std::vector<std::uint32_t> &orders) {
  std::span<const ptIn3space> points = list.elements();
  orders.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    orders[i] = points[i].lineStart;
}

void markSurvivors(std::span<const std::uint32_t> survivors, std::vector<SurfaceSample> &samples) {
  for (SurfaceSample &sample : samples)
    sample.kept = false;
  for (std::uint32_t order : survivors)
    samples[order].kept = true;
}

bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isBelow(double a, double b) {
  return std::isnan(b) ? !std::isnan(a) : a < b;
}
} // namespace

SweepAccumulator::SweepAccumulator(std::span<const ToleranceValue> distances,
                                   std::span<const ToleranceValue> slopes,
                                   const AcceptanceLimits &limits, std::size_t maxPoints)
    : distances_(distances.begin(), distances.end()), slopes_(slopes.begin(), slopes.end()),
      limits_(limits), maxPoints_(maxPoints), totals_(distances.size() * slopes.size()),
      keepsRows_(limits.any()) {}

// Two pairs that keep the same points have the same figures: a distance that keeps what the
// previous one kept repeats its whole row, and a slope that keeps, after the fit, what the
// previous one kept repeats its figures, without thinning or measuring again.
void SweepAccumulator::add(std::span<const SurfaceSample> points, std::size_t unreadableLines,
                           std::size_t row) {
  ++crossSections_;
  samples_.assign(points.begin(), points.end());
  computeStations(samples_, stations_);
  describeProfile(samples_, stations_, profile_);
  rowKept_.resize(slopes_.size());
  rowFigures_.resize(slopes_.size());
  rowMeasured_.resize(slopes_.size());
  rowRepeats_.resize(slopes_.size());
  rowRemovedToFit_.resize(slopes_.size());
  runs_.clear();
  lists_.original.clear();
  appendRecords(samples_, lists_.original);
  // thinCrossSection's steps, not the function: called per pair it would run the distance filter
  // for every slope and lose the work SlopeSweep shares among a distance's slopes. The records'
  // places increase along the line, so one remembered profile serves every pair.
  bool fitting = startFit(lists_.original, maxPoints_, fit_);
  for (std::size_t d = 0; d < distances_.size(); ++d) {
    appendCopies(lists_.original, lists_.afterDistance);
    if (!lists_.afterDistance.isEmpty())
      coLocationFilter(lists_.afterDistance, VelDouble(distances_[d].value, -1));
    collectOrders(lists_.afterDistance, distanceKept_);
    bool sameRow = d > 0 && distanceKept_ == previousDistanceKept_;
    std::swap(distanceKept_, previousDistanceKept_);
    if (!sameRow)
      thinRow(fitting);
    for (std::size_t s = 0; s < slopes_.size(); ++s) {
      std::size_t pair = d * slopes_.size() + s;
      // A pair with a cross-section beyond a limit, here or before, cannot be recommended.
      bool recommendable = keepsRows_ && totals_[pair].beyondLimits == 0;
      const ProfileFigures &figures = figuresOf(s, recommendable);
      note(totals_[pair], figures, samples_.size(), unreadableLines);
      if (recommendable && totals_[pair].beyondLimits == 0)
        keep(pair, figures, rowRemovedToFit_[s]);
    }
  }
  if (runs_.empty())
    return;
  KeptRow kept;
  kept.row = row;
  kept.unthinned = rowFigures_.front();
  kept.runs.assign(runs_.begin(), runs_.end());
  keptRows_.push_back(std::move(kept));
}

// Every slope of the current distance: the slope filter over the distance's survivors, then,
// for a cross-section still over the point limit, the fit on a copy of the points kept.
void SweepAccumulator::thinRow(bool fitting) {
  std::span<const ptIn3space> survivors = lists_.afterDistance.elements();
  slopeSweep_.prepare(survivors);
  for (std::size_t s = 0; s < slopes_.size(); ++s) {
    slopeSweep_.thin(static_cast<double>(VelDouble(slopes_[s].value, -1)), slopeKept_);
    std::vector<std::uint32_t> &orders = rowKept_[s];
    rowRemovedToFit_[s] = 0;
    if (fitting && exceedsLimit(slopeKept_.size(), maxPoints_)) {
      SurfaceList &thinned = lists_.thinned;
      thinned.clear();
      for (std::uint32_t k : slopeKept_)
        thinned.append(survivors[k]);
      fit_.fit(thinned, maxPoints_);
      rowRemovedToFit_[s] = slopeKept_.size() - thinned.entries();
      collectOrders(thinned, orders);
    } else {
      orders.resize(slopeKept_.size());
      for (std::size_t i = 0; i < slopeKept_.size(); ++i)
        orders[i] = survivors[slopeKept_[i]].lineStart;
    }
    rowRepeats_[s] = s > 0 && rowKept_[s] == rowKept_[s - 1];
    rowMeasured_[s] = Measured::none;
  }
}

// The figures of the current distance with slope `s`, with the area when `area` asks for it.
const ProfileFigures &SweepAccumulator::figuresOf(std::size_t s, bool area) {
  Measured wanted = area ? Measured::withArea : Measured::withoutArea;
  if (rowMeasured_[s] >= wanted)
    return rowFigures_[s];
  if (rowRepeats_[s] != 0 && rowMeasured_[s - 1] >= wanted) {
    rowFigures_[s] = rowFigures_[s - 1];
    rowMeasured_[s] = rowMeasured_[s - 1];
    return rowFigures_[s];
  }
  std::span<const std::uint32_t> kept = rowKept_[s];
  if (profile_.gapsSuffice && !kept.empty()) {
    rowFigures_[s] = survivorFigures(profile_, kept, area);
  } else {
    markSurvivors(kept, samples_);
    rowFigures_[s] = measureProfile(samples_, stations_, area);
  }
  rowMeasured_[s] = wanted;
  return rowFigures_[s];
}

void SweepAccumulator::keep(std::size_t pair, const ProfileFigures &figures,
                            std::size_t removedToFit) {
  PairRun run;
  run.firstPair = static_cast<std::uint32_t>(pair);
  run.pairs = 1;
  run.survivors = static_cast<std::uint32_t>(figures.survivors);
  run.verticesKept = static_cast<std::uint32_t>(figures.verticesKept);
  run.removedToFit = static_cast<std::uint32_t>(removedToFit);
  run.maxDeviation = figures.maxDeviation;
  run.maxDeviationStation = figures.maxDeviationStation;
  run.maxDeviationZ = figures.maxDeviationZ;
  run.maxDeviationThinnedZ = figures.maxDeviationThinnedZ;
  run.area = figures.area;
  run.lowestChange = figures.lowestChange;
  if (!runs_.empty()) {
    PairRun &last = runs_.back();
    bool same = last.firstPair + last.pairs == run.firstPair && last.survivors == run.survivors &&
                last.verticesKept == run.verticesKept && last.removedToFit == run.removedToFit &&
                sameBits(last.maxDeviation, run.maxDeviation) &&
                sameBits(last.maxDeviationStation, run.maxDeviationStation) &&
                sameBits(last.maxDeviationZ, run.maxDeviationZ) &&
                sameBits(last.maxDeviationThinnedZ, run.maxDeviationThinnedZ) &&
                sameBits(last.area, run.area) && sameBits(last.lowestChange, run.lowestChange);
    if (same) {
      ++last.pairs;
      return;
    }
  }
  runs_.push_back(run);
}

void SweepAccumulator::fillRows(std::size_t pair, std::span<SectionRow> rows) const {
  for (const KeptRow &kept : keptRows_) {
    auto run = std::find_if(kept.runs.begin(), kept.runs.end(), [pair](const PairRun &r) {
      return pair >= r.firstPair && pair - r.firstPair < r.pairs;
    });
    if (run == kept.runs.end() || kept.row >= rows.size())
      continue;
    SectionRow &row = rows[kept.row];
    row.figures = kept.unthinned;
    row.figures.survivors = run->survivors;
    row.figures.verticesKept = run->verticesKept;
    row.figures.maxDeviation = run->maxDeviation;
    row.figures.maxDeviationStation = run->maxDeviationStation;
    row.figures.maxDeviationZ = run->maxDeviationZ;
    row.figures.maxDeviationThinnedZ = run->maxDeviationThinnedZ;
    row.figures.area = run->area;
    row.figures.lowestChange = run->lowestChange;
    row.removedToFit = run->removedToFit;
    row.beyond = beyondLimits(limits_, row.figures);
  }
}

void SweepAccumulator::note(PairTotals &totals, const ProfileFigures &figures,
                            std::size_t validPoints, std::size_t unreadableLines) {
  std::size_t pointsOut = figures.survivors + unreadableLines;
  totals.pointsIn += validPoints + unreadableLines;
  totals.pointsOut += pointsOut;
  totals.largestDeviation = std::max(totals.largestDeviation, figures.maxDeviation);
  totals.largestLowestChange = std::max(totals.largestLowestChange, figures.lowestChange);
  BeyondLimits beyond = beyondLimits(limits_, figures);
  if (beyond != 0)
    ++totals.beyondLimits;
  for (std::size_t k = 0; k < limitCount; ++k)
    if ((beyond & (1u << k)) != 0)
      ++totals.beyondByLimit[k];
  totals.deviations.push_back(figures.maxDeviation);
}

void SweepAccumulator::merge(SweepAccumulator &&other) {
  crossSections_ += other.crossSections_;
  for (std::size_t i = 0; i < totals_.size(); ++i) {
    PairTotals &totals = totals_[i];
    const PairTotals &more = other.totals_[i];
    totals.pointsIn += more.pointsIn;
    totals.pointsOut += more.pointsOut;
    totals.largestDeviation = std::max(totals.largestDeviation, more.largestDeviation);
    totals.largestLowestChange = std::max(totals.largestLowestChange, more.largestLowestChange);
    totals.beyondLimits += more.beyondLimits;
    for (std::size_t k = 0; k < limitCount; ++k)
      totals.beyondByLimit[k] += more.beyondByLimit[k];
    totals.deviations.insert(totals.deviations.end(), more.deviations.begin(),
                             more.deviations.end());
  }
  keptRows_.insert(keptRows_.end(), std::make_move_iterator(other.keptRows_.begin()),
                   std::make_move_iterator(other.keptRows_.end()));
  other.keptRows_.clear();
}

SweepResult SweepAccumulator::result() const {
  SweepResult result;
  result.distances = distances_;
  result.slopes = slopes_;
  result.crossSections = crossSections_;
  std::vector<double> deviations;
  for (std::size_t i = 0; i < totals_.size(); ++i) {
    const PairTotals &totals = totals_[i];
    PairFigures figures;
    figures.distance = distances_[i / slopes_.size()];
    figures.slope = slopes_[i % slopes_.size()];
    figures.pointsIn = totals.pointsIn;
    figures.pointsOut = totals.pointsOut;
    figures.largestDeviation = totals.largestDeviation;
    figures.largestLowestChange = totals.largestLowestChange;
    figures.beyondLimits = totals.beyondLimits;
    figures.beyondByLimit = totals.beyondByLimit;
    deviations = totals.deviations;
    figures.p95Deviation = percentile95(deviations);
    result.pairs.push_back(figures);
  }
  return result;
}

double percentile95(std::vector<double> &values) {
  if (values.empty())
    return 0.0;
  // The rank ceil(0.95 n), counted from 1.
  std::size_t rank = (values.size() * 95 + 99) / 100;
  auto nth = values.begin() + static_cast<std::ptrdiff_t>(rank - 1);
  std::nth_element(values.begin(), nth, values.end(), isBelow);
  return *nth;
}
