// Stations, thinned-profile interpolation and the deviation figures of one cross-section.
#include "profileFigures.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::size_t none = static_cast<std::size_t>(-1);

// The points that share one station, and the elevations of the survivors among them: where there
// are two or more, the thinned profile there is the vertical piece between the lowest and the
// highest.
struct StationRun {
  std::size_t end = 0; // one past its last point
  std::size_t survivors = 0;
  double zLow = 0.0;
  double zHigh = 0.0;
};

StationRun runFrom(std::span<const SurfaceSample> points, std::span<const double> stations,
                   std::size_t start) {
  StationRun run;
  for (run.end = start; run.end < points.size() && stations[run.end] == stations[start];
       ++run.end) {
    if (!points[run.end].kept)
      continue;
    double z = points[run.end].z;
    run.zLow = run.survivors == 0 ? z : std::min(run.zLow, z);
    run.zHigh = run.survivors == 0 ? z : std::max(run.zHigh, z);
    ++run.survivors;
  }
  return run;
}

// The thinned profile at the station of removed point `i`, which lies between survivors `before`
// and `after` in the file (either may be `none`): where it comes from on the side of the point
// that the file puts it, which is what the area between the profiles follows. `z` is the point's
// own elevation, used where the two survivors make a vertical piece.
double thinnedInOrder(std::span<const SurfaceSample> points, std::span<const double> stations,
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
  return std::clamp(z, std::min(z0, z1), std::max(z0, z1));
}

} // namespace

void computeStations(std::span<const SurfaceSample> points, std::vector<double> &stations) {
  stations.resize(points.size());
  double station = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      double dx = points[i].x - points[i - 1].x;
      double dy = points[i].y - points[i - 1].y;
      station += std::sqrt(dx * dx + dy * dy);
    }
    stations[i] = station;
  }
}

ProfileFigures measureProfile(std::span<const SurfaceSample> points,
                              std::span<const double> stations, bool area,
                              std::vector<double> *deviations) {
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
  StationRun run;
  if (deviations != nullptr)
    deviations->assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const SurfaceSample &point = points[i];
    if (i == run.end)
      run = runFrom(points, stations, i);
    lowest = std::min(lowest, point.z);
    figures.elevationScale = std::max(figures.elevationScale, std::fabs(point.z));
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
      double thinned = thinnedInOrder(points, stations, i, before, after < n ? after : none);
      difference = point.z - thinned;
      // The deviation is the distance to the profile, which at a wall is the whole piece.
      double nearest = run.survivors > 0 ? std::clamp(point.z, run.zLow, run.zHigh) : thinned;
      double deviation = std::fabs(point.z - nearest);
      if (deviations != nullptr)
        (*deviations)[i] = deviation;
      if (deviation > figures.maxDeviation) {
        figures.maxDeviation = deviation;
        figures.maxDeviationStation = stations[i];
        figures.maxDeviationZ = point.z;
        figures.maxDeviationThinnedZ = nearest;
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
