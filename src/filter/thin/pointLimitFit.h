// Fitting a thinned cross-section under a model's point limit: after the tolerances have thinned
// a surface line, one that still has more points than the limit loses further points, one at a
// time, the one whose removal does the least damage to the profile first, until the limit is
// met. Vertices and the line's first and last points always stay.
#pragma once

#include "RWTIsvDlist.h"
#include "pointRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How the damage of removing a point is judged, on the profile of elevation against station
// (the plan distance along the original surface line) with the point's current neighbours a
// and b.
enum class FitRule {
  // The area of the triangle a, p, b.
  effectiveArea,
  // The vertical distance from p to the line a-b.
  verticalOffset,
  // That distance plus the largest deviation already removed on either side of p (the points
  // the tolerances or earlier steps took out between a and p, and between p and b): a bound on
  // the largest deviation of any original point once p goes.
  carriedOffset,
};

// The rule the filter, the report and the sweep use: on the example and the generated files it
// gave the smallest largest deviations for the same number of points.
inline constexpr FitRule fitRule = FitRule::carriedOffset;

// One fit at a time; its storage is reused from one cross-section to the next.
class PointLimitFit {
public:
  // Remembers the profile of `surface` before the tolerances thin it: each point's station and
  // elevation. Its records' lineStart must increase along the line.
  void rememberProfile(const RWTIsvDlist<ptIn3space> &surface);
  // Removes points from `surface`, the remembered one as the tolerances left it, until at most
  // `maxPoints` remain, by `rule`; ties go to the point nearer the start. Returns false, keeping
  // exactly the vertices and the two end points, when those alone are more than `maxPoints`.
  // Another `rule` is for bench/fitRules, which compares them.
  bool fit(RWTIsvDlist<ptIn3space> &surface, std::size_t maxPoints, FitRule rule = fitRule);

private:
  struct Entry {
    double cost;
    std::uint32_t point;
    std::uint32_t version;
  };

  void describeSurvivors(const RWTIsvDlist<ptIn3space> &surface);
  double offset(std::uint32_t p) const;
  double cost(std::uint32_t p, FitRule rule) const;
  void push(std::uint32_t p, FitRule rule);
  void remove(std::uint32_t p, FitRule rule);

  // The original profile.
  std::vector<double> stations_;
  std::vector<double> elevations_;
  std::vector<std::uint32_t> lineStarts_;
  // The survivors: where each stands, its neighbours while it lives, and the largest deviation
  // removed between it and its next neighbour.
  std::vector<double> station_;
  std::vector<double> z_;
  std::vector<double> gap_;
  std::vector<std::uint32_t> previous_;
  std::vector<std::uint32_t> next_;
  std::vector<std::uint32_t> version_;
  std::vector<unsigned char> state_; // fixed, removable or removed
  std::vector<Entry> heap_;
};
