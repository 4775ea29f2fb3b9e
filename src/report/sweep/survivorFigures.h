// A cross-section's profile figures measured from the places of its survivors, for the sweep,
// which measures each cross-section once per pair: the removed points are visited gap by gap
// between survivors, and what no pair changes is measured once.
#pragma once

#include "profileFigures.h"
#include "sectionObserver.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A cross-section's points with their stations (computeStations), the figures that no thinning
// changes, the highest and lowest elevation of each block of points, which bound the
// deviations of a gap without visiting its points, and what the gaps measured so far gave.
struct MeasuredProfile {
  static constexpr std::size_t blockSize = 16;

  std::span<const SurfaceSample> points;
  std::span<const double> stations;
  ProfileFigures unthinned; // points, length, lowestZ, elevationScale
  // Finite stations that rise at every point, and finite elevations: no two points share a
  // station, so survivors alone shape the thinned profile.
  bool gapsSuffice = false;
  std::vector<double> blockHighest;
  std::vector<double> blockLowest;
  // For each point, the last gap measured that starts there: the survivor that ends it, and the
  // first of its largest deviations (0 when none is larger than 0).
  struct GapMaximum {
    std::size_t end = 0; // no gap ends at its start
    double deviation = 0.0;
    std::size_t at = 0;
  };
  std::vector<GapMaximum> gaps;
};

// Describes `points` in `profile`, whose storage is reused.
void describeProfile(std::span<const SurfaceSample> points, std::span<const double> stations,
                     MeasuredProfile &profile);

// What measureProfile gives the profile's points with exactly `survivors` (their places,
// increasing) kept, bit for bit. The profile must have gapsSuffice and at least one survivor.
// `area` false leaves the area 0; the gaps' largest deviations are then kept in `profile` for
// the next pairs, and long gaps whose points cannot pass the largest deviation found before
// them are not visited.
ProfileFigures survivorFigures(MeasuredProfile &profile, std::span<const std::uint32_t> survivors,
                               bool area);
