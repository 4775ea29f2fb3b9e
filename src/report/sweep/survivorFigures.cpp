// The deviation figures of removed points, gap by gap. Each removed point's thinned elevation,
// deviation and piece of area are computed by the same expressions, in the same order, as
// measureProfile computes them; the pieces between two survivors, which are 0, are skipped.
#include "survivorFigures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// Whether no removed point from `first` to `end` (exclusive), whose thinned elevations lie
// between `low` and `high`, can deviate by more than `largest`. The blocks' extremes bound the
// points' elevations; the margin covers the rounding of the thinned elevations, a few units in
// the last place of the largest elevation.
bool cannotPass(const MeasuredProfile &profile, std::size_t first, std::size_t end, double low,
                double high, double largest) {
  std::size_t firstBlock = first / MeasuredProfile::blockSize;
  std::size_t lastBlock = (end - 1) / MeasuredProfile::blockSize;
  double highest = profile.blockHighest[firstBlock];
  double lowest = profile.blockLowest[firstBlock];
  for (std::size_t b = firstBlock + 1; b <= lastBlock; ++b) {
    highest = std::max(highest, profile.blockHighest[b]);
    lowest = std::min(lowest, profile.blockLowest[b]);
  }
  double margin = profile.unthinned.elevationScale * 1e-9 + 1e-300;
  return std::max(highest - low, high - lowest) + margin < largest;
}

// The removed points `first` to `end` (exclusive), and the piece that joins the last of them to
// the survivor at `end`, if any, with their pieces of area. `thinned(i)` is the thinned profile
// at point i.
template <class Thinned>
void measureGapWithArea(const MeasuredProfile &profile, std::size_t first, std::size_t end,
                        Thinned &&thinned, ProfileFigures &figures) {
  std::span<const SurfaceSample> points = profile.points;
  std::span<const double> stations = profile.stations;
  double previousDifference = 0.0;
  for (std::size_t i = first; i < end; ++i) {
    double thinnedZ = thinned(i);
    double difference = points[i].z - thinnedZ;
    double deviation = std::fabs(points[i].z - thinnedZ);
    if (deviation > figures.maxDeviation) {
      figures.maxDeviation = deviation;
      figures.maxDeviationStation = stations[i];
      figures.maxDeviationZ = points[i].z;
      figures.maxDeviationThinnedZ = thinnedZ;
    }
    if (i > 0)
      figures.area += pieceArea(stations[i] - stations[i - 1], previousDifference, difference);
    previousDifference = difference;
  }
  if (end < points.size())
    figures.area += pieceArea(stations[end] - stations[end - 1], previousDifference, 0.0);
}

// The same without the area. Only the first of the gap's largest deviations can raise the
// figures' one, so that is all a gap keeps for the next pair that leaves the same gap; a gap
// of several blocks whose points cannot pass the largest deviation so far is not visited.
template <class Thinned>
void measureGapMaximum(MeasuredProfile &profile, std::size_t first, std::size_t end, double low,
                       double high, Thinned &&thinned, ProfileFigures &figures) {
  MeasuredProfile::GapMaximum &gap = profile.gaps[first];
  if (gap.end != end) {
    if (end - first > 2 * MeasuredProfile::blockSize &&
        cannotPass(profile, first, end, low, high, figures.maxDeviation))
      return;
    gap = {end, 0.0, first};
    for (std::size_t i = first; i < end; ++i) {
      double deviation = std::fabs(profile.points[i].z - thinned(i));
      if (deviation > gap.deviation) {
        gap.deviation = deviation;
        gap.at = i;
      }
    }
  }
  if (gap.deviation > figures.maxDeviation) {
    figures.maxDeviation = gap.deviation;
    figures.maxDeviationStation = profile.stations[gap.at];
    figures.maxDeviationZ = profile.points[gap.at].z;
    figures.maxDeviationThinnedZ = thinned(gap.at);
  }
}

template <bool area, class Thinned>
void measureGap(MeasuredProfile &profile, std::size_t first, std::size_t end, double low,
                double high, Thinned &&thinned, ProfileFigures &figures) {
  if (end == first)
    return;
  if constexpr (area)
    measureGapWithArea(profile, first, end, thinned, figures);
  else
    measureGapMaximum(profile, first, end, low, high, thinned, figures);
}

template <bool area>
void measureGaps(MeasuredProfile &profile, std::span<const std::uint32_t> survivors,
                 ProfileFigures &figures) {
  std::span<const SurfaceSample> points = profile.points;
  std::span<const double> stations = profile.stations;
  std::size_t first = survivors.front();
  double firstZ = points[first].z;
  measureGap<area>(
      profile, 0, first, firstZ, firstZ, [firstZ](std::size_t) { return firstZ; }, figures);
  for (std::size_t k = 1; k < survivors.size(); ++k) {
    std::size_t before = survivors[k - 1];
    std::size_t after = survivors[k];
    if (after == before + 1)
      continue;
    double s0 = stations[before];
    double s1 = stations[after];
    double z0 = points[before].z;
    double z1 = points[after].z;
    measureGap<area>(
        profile, before + 1, after, std::min(z0, z1), std::max(z0, z1),
        [&](std::size_t i) { return z0 + (z1 - z0) * ((stations[i] - s0) / (s1 - s0)); }, figures);
  }
  double lastZ = points[survivors.back()].z;
  measureGap<area>(
      profile, survivors.back() + 1, points.size(), lastZ, lastZ,
      [lastZ](std::size_t) { return lastZ; }, figures);
}
} // namespace

void describeProfile(std::span<const SurfaceSample> points, std::span<const double> stations,
                     MeasuredProfile &profile) {
  profile.points = points;
  profile.stations = stations;
  profile.unthinned = {};
  profile.gapsSuffice = false;
  profile.blockHighest.clear();
  profile.blockLowest.clear();
  profile.gaps.assign(points.size(), {});
  ProfileFigures &figures = profile.unthinned;
  figures.points = points.size();
  if (points.empty())
    return;
  figures.length = stations.back();
  bool suffice = std::isfinite(stations.front());
  double lowest = points[0].z;
  for (std::size_t i = 0; i < points.size(); ++i) {
    double z = points[i].z;
    lowest = std::min(lowest, z);
    figures.elevationScale = std::max(figures.elevationScale, std::fabs(z));
    suffice = suffice && std::isfinite(z) && (i == 0 || stations[i] > stations[i - 1]);
    if (i % MeasuredProfile::blockSize == 0) {
      profile.blockHighest.push_back(z);
      profile.blockLowest.push_back(z);
    }
    profile.blockHighest.back() = std::max(profile.blockHighest.back(), z);
    profile.blockLowest.back() = std::min(profile.blockLowest.back(), z);
  }
  figures.lowestZ = lowest;
  profile.gapsSuffice = suffice && std::isfinite(figures.length);
}

ProfileFigures survivorFigures(MeasuredProfile &profile, std::span<const std::uint32_t> survivors,
                               bool area) {
  ProfileFigures figures = profile.unthinned;
  figures.survivors = survivors.size();
  double lowestKept = profile.points[survivors.front()].z;
  for (std::uint32_t i : survivors) {
    const SurfaceSample &point = profile.points[i];
    lowestKept = std::min(lowestKept, point.z);
    figures.verticesKept += point.vertex ? 1 : 0;
  }
  figures.lowestChange = lowestKept - figures.lowestZ;
  if (area)
    measureGaps<true>(profile, survivors, figures);
  else
    measureGaps<false>(profile, survivors, figures);
  return figures;
}
