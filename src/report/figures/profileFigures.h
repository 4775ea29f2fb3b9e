// The figures of one thinned cross-section: each surface point's station along the original
// surface line, and how far the thinned profile (the surviving points joined by straight lines)
// strays from the surveyed one.
#pragma once

#include "sectionObserver.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

struct ProfileFigures {
  std::size_t points = 0;       // valid surface points before thinning
  std::size_t survivors = 0;    // of them, the ones both filters kept
  std::size_t verticesKept = 0; // survivors marked as vertices
  double length = 0.0;          // station of the last point
  // The largest |z - thinned profile| over the original points, the first point where it
  // occurs, and the two elevations there (original, thinned). 0 when nothing was removed.
  double maxDeviation = 0.0;
  double maxDeviationStation = 0.0;
  double maxDeviationZ = 0.0;
  double maxDeviationThinnedZ = 0.0;
  // The integral over station of |original - thinned|.
  double area = 0.0;
  // Lowest survivor minus lowest original point: 0 when the lowest point survived, positive by
  // the height the bottom of the cross-section rose.
  double lowestChange = 0.0;
  double lowestZ = 0.0; // lowest original elevation
  // The largest |z| among the points: the figures, computed in binary from decimal elevations,
  // are exact to a few units in its last place.
  double elevationScale = 0.0;
};

// The area between two profiles that differ by `a` and `b` at the ends of a piece of width
// `width` and linearly in between.
inline double pieceArea(double width, double a, double b) {
  double absA = std::fabs(a);
  double absB = std::fabs(b);
  if ((a >= 0.0 && b >= 0.0) || (a <= 0.0 && b <= 0.0))
    return width * (absA + absB) / 2.0;
  // The difference crosses zero at a fraction |a| / (|a| + |b|) of the width: two triangles.
  return width * (a * a + b * b) / (2.0 * (absA + absB));
}

// Sets `stations` to the cumulative plan distance (x, y) of each point along the line, 0 at the
// first point.
void computeStations(std::span<const SurfaceSample> points, std::vector<double> &stations);

// The figures of `points`, whose stations are `stations` (computeStations). Beyond the first and
// the last survivor the thinned profile is held level at that survivor's elevation; where two or
// more survivors share a station (a wall) the profile there is the vertical piece between the
// lowest and the highest of them, and a removed point at that station deviates by its distance
// to that piece, whichever side of the survivors it comes in the file. The area is exact for the
// two piecewise-linear profiles: trapezoids over the original points, each split where the
// difference changes sign. Without survivors every deviation figure is 0. `area` false leaves
// the area 0, for callers that need only the other figures; `deviations`, when given, receives
// each point's deviation (0 for survivors), in order.
ProfileFigures measureProfile(std::span<const SurfaceSample> points,
                              std::span<const double> stations, bool area = true,
                              std::vector<double> *deviations = nullptr);
