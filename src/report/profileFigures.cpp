// Stations, thinned-profile interpolation and the deviation figures of one cross-section.
#include "profileFigures.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::size_t none = static_cast<std::size_t>(-1);

// The thinned profile at the station of original point `i`, which lies between survivors
// `before` and `after` (either may be `none`); `z` is the point's own elevation, used where the
// profile is vertical.
double thinnedAt(std::span<const SurfaceSample> points, std::span<const double> stations,
                 std::size_t i, std::size_t before, std::size_t after) {
  double z = points[i].z;
  if (before == none)
    return after == none ? z : points[after].z;
  if (after == none)
    return points[before].z;
  double s0 = stations[before];
  double s1 = stations[after];
  double z0 = points[before].z;
  double z1 = points[after].z;
  if (s1 > s0)
    return z0 + (z1 - z0) * ((stations[i] - s0) / (s1 - s0));
  // A vertical piece: the nearest elevation on it.
  return std::clamp(z, std::min(z0, z1), std::max(z0, z1));
}

// The area between two profiles that differ by `a` and `b` at the ends of a piece of width
// `width` and linearly in between.
double pieceArea(double width, double a, double b) {
  double absA = std::fabs(a);
  double absB = std::fabs(b);
  if ((a >= 0.0 && b >= 0.0) || (a <= 0.0 && b <= 0.0))
    return width * (absA + absB) / 2.0;
  // The difference crosses zero at a fraction |a| / (|a| + |b|) of the width: two triangles.
  return width * (a * a + b * b) / (2.0 * (absA + absB));
}
} // namespace

void computeStations(std::span<const SurfaceSample> points, std::vector<double> &stations) {
  stations.clear();
  stations.reserve(points.size());
  double station = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      double dx = points[i].x - points[i - 1].x;
      double dy = points[i].y - points[i - 1].y;
      station += std::sqrt(dx * dx + dy * dy);
    }
    stations.push_back(station);
  }
}

ProfileFigures measureProfile(std::span<const SurfaceSample> points,
                              std::span<const double> stations, bool area) {
  ProfileFigures figures;
  std::size_t n = points.size();
  figures.points = n;
  if (n == 0)
    return figures;
  figures.length = stations[n - 1];

  double lowest = points[0].z;
  double lowestKept = 0.0;
  std::size_t before = none; // the last survivor at or before i
  std::size_t after = 0;     // the first survivor at or after i, or n
  while (after < n && !points[after].kept)
    ++after;
  double previousDifference = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const SurfaceSample &point = points[i];
    lowest = std::min(lowest, point.z);
    if (after < i) {
      after = i;
      while (after < n && !points[after].kept)
        ++after;
    }
    double difference = 0.0; // original minus thinned, signed
    if (point.kept) {
      lowestKept = figures.survivors == 0 ? point.z : std::min(lowestKept, point.z);
      ++figures.survivors;
      if (point.vertex)
        ++figures.verticesKept;
      before = i;
    } else if (before != none || after < n) {
      double thinned = thinnedAt(points, stations, i, before, after < n ? after : none);
      difference = point.z - thinned;
      double deviation = std::fabs(difference);
      if (deviation > figures.maxDeviation) {
        figures.maxDeviation = deviation;
        figures.maxDeviationStation = stations[i];
        figures.maxDeviationZ = point.z;
        figures.maxDeviationThinnedZ = thinned;
      }
    }
    if (area && i > 0)
      figures.area += pieceArea(stations[i] - stations[i - 1], previousDifference, difference);
    previousDifference = difference;
  }
  figures.lowestZ = lowest;
  figures.lowestChange = figures.survivors == 0 ? 0.0 : lowestKept - lowest;
  return figures;
}
