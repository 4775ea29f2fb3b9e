// The point-limit fit: a heap of removal costs over the surviving points, each cost recomputed
// when a neighbour goes, so that a cross-section of n points is fitted in O(n log n).
#include "pointLimitFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
enum : unsigned char { fixedPoint, removable, removed };

constexpr double infinity = std::numeric_limits<double>::infinity();

// The profile from (s0, z0) to (s1, z1) at station s; where both share a station, the vertical
// piece between them, at the height nearest to z.
double profileAt(double s0, double z0, double s1, double z1, double s, double z) {
  if (s1 > s0)
    return z0 + (z1 - z0) * ((s - s0) / (s1 - s0));
  return std::clamp(z, std::min(z0, z1), std::max(z0, z1));
}

// A cost that is not a number (from coordinates out of range) goes last, and keeps the order
// of the heap total.
double ordered(double cost) {
  return std::isnan(cost) ? infinity : cost;
}

// The heap's top is the smallest cost, and among equal costs the point nearest the start.
struct LaterFirst {
  template <class Entry> bool operator()(const Entry &a, const Entry &b) const {
    return a.cost > b.cost || (a.cost == b.cost && a.point > b.point);
  }
};
} // namespace

void PointLimitFit::rememberProfile(const RWTIsvDlist<ptIn3space> &surface) {
  stations_.clear();
  elevations_.clear();
  lineStarts_.clear();
  double station = 0.0;
  const ptIn3space *before = nullptr;
  for (const ptIn3space &point : surface.elements()) {
    if (before != nullptr) {
      double dx = point.x - before->x;
      double dy = point.y - before->y;
      station += std::sqrt(dx * dx + dy * dy);
    }
    stations_.push_back(station);
    elevations_.push_back(point.z);
    lineStarts_.push_back(point.lineStart);
    before = &point;
  }
}

// Finds each survivor in the remembered profile, and the largest deviation of the points the
// tolerances removed between it and the next survivor.
void PointLimitFit::describeSurvivors(const RWTIsvDlist<ptIn3space> &surface) {
  std::size_t n = surface.entries();
  station_.assign(n, 0.0);
  z_.assign(n, 0.0);
  gap_.assign(n, 0.0);
  state_.assign(n, removable);
  std::size_t original = 0;
  std::size_t last = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const ptIn3space &point = surface.at(i);
    while (lineStarts_[original] != point.lineStart)
      ++original;
    station_[i] = stations_[original];
    z_[i] = point.z;
    if (point.vertex == 1 || i == 0 || i + 1 == n)
      state_[i] = fixedPoint;
    if (i > 0) {
      double largest = 0.0;
      for (std::size_t q = last + 1; q < original; ++q) {
        double thinned =
            profileAt(station_[i - 1], z_[i - 1], station_[i], z_[i], stations_[q], elevations_[q]);
        largest = std::max(largest, ordered(std::fabs(elevations_[q] - thinned)));
      }
      gap_[i - 1] = largest;
    }
    last = original;
  }
}

double PointLimitFit::offset(std::uint32_t p) const {
  std::uint32_t a = previous_[p];
  std::uint32_t b = next_[p];
  return std::fabs(z_[p] - profileAt(station_[a], z_[a], station_[b], z_[b], station_[p], z_[p]));
}

double PointLimitFit::cost(std::uint32_t p, FitRule rule) const {
  std::uint32_t a = previous_[p];
  std::uint32_t b = next_[p];
  switch (rule) {
  case FitRule::effectiveArea:
    return ordered(std::fabs((station_[b] - station_[a]) * (z_[p] - z_[a]) -
                             (station_[p] - station_[a]) * (z_[b] - z_[a])) /
                   2.0);
  case FitRule::verticalOffset:
    return ordered(offset(p));
  case FitRule::carriedOffset:
    return ordered(offset(p) + std::max(gap_[a], gap_[p]));
  }
  return infinity;
}

void PointLimitFit::push(std::uint32_t p, FitRule rule) {
  heap_.push_back({cost(p, rule), p, version_[p]});
  std::push_heap(heap_.begin(), heap_.end(), LaterFirst{});
}

void PointLimitFit::remove(std::uint32_t p, FitRule rule) {
  std::uint32_t a = previous_[p];
  std::uint32_t b = next_[p];
  // What p's removal may add to the deviation between a and b, before the links change.
  gap_[a] = ordered(offset(p) + std::max(gap_[a], gap_[p]));
  state_[p] = removed;
  next_[a] = b;
  previous_[b] = a;
  for (std::uint32_t neighbour : {a, b}) {
    if (state_[neighbour] != removable)
      continue;
    ++version_[neighbour];
    push(neighbour, rule);
  }
}

bool PointLimitFit::fit(RWTIsvDlist<ptIn3space> &surface, std::size_t maxPoints, FitRule rule) {
  std::size_t n = surface.entries();
  if (n <= maxPoints)
    return true;
  describeSurvivors(surface);
  previous_.resize(n);
  next_.resize(n);
  version_.assign(n, 0);
  heap_.clear();
  for (std::uint32_t p = 0; p < n; ++p) {
    previous_[p] = p == 0 ? 0 : p - 1;
    next_[p] = p + 1 == n ? p : p + 1;
  }
  for (std::uint32_t p = 0; p < n; ++p) {
    if (state_[p] == removable)
      heap_.push_back({cost(p, rule), p, 0});
  }
  std::make_heap(heap_.begin(), heap_.end(), LaterFirst{});
  std::size_t remaining = n;
  while (remaining > maxPoints && !heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), LaterFirst{});
    Entry top = heap_.back();
    heap_.pop_back();
    if (state_[top.point] != removable || top.version != version_[top.point])
      continue;
    remove(top.point, rule);
    --remaining;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (state_[i] != removed)
      surface.at(kept++) = surface.at(i);
  }
  surface.truncate(kept);
  return kept <= maxPoints;
}
