// Reducing a cross-section to what its plot draws, and keeping the worst ones in a bounded heap.
#include "plotData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Station bin of `station` among `bins` over [0, length].
std::size_t binOf(double station, double length, std::size_t bins) {
  // Stations that are not numbers (from coordinates out of range) all share the first bin.
  if (!(length > 0.0) || !std::isfinite(length) || !(station > 0.0))
    return 0;
  double place = station / length * static_cast<double>(bins);
  if (!(place < static_cast<double>(bins)))
    return bins - 1;
  return static_cast<std::size_t>(place);
}

PlotPoint plotPoint(std::span<const SurfaceSample> points, std::span<const double> stations,
                    std::size_t i) {
  return {stations[i], points[i].z, points[i].kept, points[i].removedToFit};
}

// Appends the points of `indices` (in input order) that are chosen per station bin: every point
// when there are at most `limit`; otherwise, in each of `bins` bins, the lowest and the highest
// and, with `ends`, also the first and the last, in input order.
template <typename Indices>
void reduceByBins(std::span<const SurfaceSample> points, std::span<const double> stations,
                  double length, const Indices &indices, std::size_t count, std::size_t limit,
                  std::size_t bins, bool ends, std::vector<PlotPoint> &out) {
  out.clear();
  if (count <= limit) {
    out.reserve(count);
    indices([&](std::size_t i) { out.push_back(plotPoint(points, stations, i)); });
    return;
  }
  std::size_t chosen[4] = {};
  std::size_t chosenCount = 0;
  std::size_t currentBin = 0;
  bool open = false;
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t low = 0;
  std::size_t high = 0;
  auto flush = [&]() {
    chosenCount = 0;
    if (ends)
      chosen[chosenCount++] = first;
    chosen[chosenCount++] = low;
    chosen[chosenCount++] = high;
    if (ends)
      chosen[chosenCount++] = last;
    std::sort(chosen, chosen + chosenCount);
    std::size_t *end = std::unique(chosen, chosen + chosenCount);
    for (std::size_t *c = chosen; c != end; ++c)
      out.push_back(plotPoint(points, stations, *c));
  };
  indices([&](std::size_t i) {
    std::size_t bin = binOf(stations[i], length, bins);
    if (open && bin != currentBin)
      flush();
    if (!open || bin != currentBin) {
      open = true;
      currentBin = bin;
      first = low = high = i;
    }
    last = i;
    if (points[i].z < points[low].z)
      low = i;
    if (points[i].z > points[high].z)
      high = i;
  });
  if (open)
    flush();
}

// The deviations of the removed points: all of them when there are at most maxBars, otherwise
// the largest of each of maxBars station bins (the first of equals).
void reduceBars(std::span<const SurfaceSample> points, std::span<const double> stations,
                std::span<const double> deviations, double length, std::size_t removed,
                std::vector<DeviationBar> &out) {
  out.clear();
  bool reduce = removed > maxBars;
  out.reserve(std::min(removed, maxBars));
  std::size_t currentBin = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].kept)
      continue;
    DeviationBar bar{stations[i], deviations[i]};
    std::size_t bin = binOf(bar.station, length, maxBars);
    if (reduce && !out.empty() && bin == currentBin) {
      double kept = out.back().deviation;
      // A deviation that is not a number is the worst of its bin.
      if (std::isnan(bar.deviation) ? !std::isnan(kept) : bar.deviation > kept)
        out.back() = bar;
      continue;
    }
    currentBin = bin;
    out.push_back(bar);
  }
}

// A is worse than B: beyond a limit where B is not, else a larger deviation, or the same one
// earlier in the file.
bool isWorse(const PlotStanding &a, const PlotStanding &b) {
  if (a.beyond != b.beyond)
    return a.beyond;
  return a.severity > b.severity || (a.severity == b.severity && a.row < b.row);
}

bool isWorsePlot(const SectionPlot &a, const SectionPlot &b) {
  return isWorse({a.beyond, a.severity, a.row}, {b.beyond, b.severity, b.row});
}
} // namespace

void fillPlot(std::span<const SurfaceSample> points, std::span<const double> stations,
              std::span<const double> deviations, const ProfileFigures &figures,
              SectionPlot &plot) {
  double length = figures.length;
  std::size_t n = points.size();
  std::size_t vertexCount = 0;
  plot.removed = 0;
  for (const SurfaceSample &point : points) {
    if (point.kept && point.vertex)
      ++vertexCount;
    if (!point.kept)
      ++plot.removed;
  }

  auto everyPoint = [&](auto visit) {
    for (std::size_t i = 0; i < n; ++i)
      visit(i);
  };
  auto everySurvivor = [&](auto visit) {
    for (std::size_t i = 0; i < n; ++i)
      if (points[i].kept)
        visit(i);
  };
  auto everyVertex = [&](auto visit) {
    for (std::size_t i = 0; i < n; ++i)
      if (points[i].kept && points[i].vertex)
        visit(i);
  };
  reduceByBins(points, stations, length, everyPoint, n, maxMarkers, maxMarkers / 2, false,
               plot.markers);
  reduceByBins(points, stations, length, everySurvivor, figures.survivors, maxProfile,
               maxProfile / 4, true, plot.profile);
  reduceByBins(points, stations, length, everyVertex, vertexCount, maxVertices, maxVertices / 2,
               false, plot.vertices);

  reduceBars(points, stations, deviations, length, plot.removed, plot.bars);

  plot.zMin = plot.zMax = n == 0 ? 0.0 : points[0].z;
  plot.lowest.reset();
  plot.lowestKept.reset();
  for (std::size_t i = 0; i < n; ++i) {
    PlotPoint point = plotPoint(points, stations, i);
    plot.zMin = std::min(plot.zMin, point.z);
    plot.zMax = std::max(plot.zMax, point.z);
    const std::optional<PlotPoint> &lowest = plot.lowest;
    if (!lowest || point.z < lowest->z || (point.z == lowest->z && point.kept && !lowest->kept))
      plot.lowest = point;
    if (point.kept && (!plot.lowestKept || point.z < plot.lowestKept->z))
      plot.lowestKept = point;
  }
}

double plotSeverity(double maxDeviation) {
  return std::isnan(maxDeviation) ? -1.0 : maxDeviation;
}

bool isAmongWorst(const WorstPlots &worst, bool beyond, double severity, std::size_t row) {
  if (worst.capacity == 0)
    return false;
  if (worst.heap.size() < worst.capacity)
    return true;
  const SectionPlot &leastBad = worst.heap.front();
  return isWorse({beyond, severity, row}, {leastBad.beyond, leastBad.severity, leastBad.row});
}

std::optional<PlotStanding> leastBadWhenFull(const WorstPlots &worst) {
  if (worst.capacity == 0 || worst.heap.size() < worst.capacity)
    return std::nullopt;
  const SectionPlot &leastBad = worst.heap.front();
  return PlotStanding{leastBad.beyond, leastBad.severity, leastBad.row};
}

bool beats(bool beyond, double severity, const PlotStanding &bar) {
  // Ties go to the earlier row, the bar's.
  return isWorse({beyond, severity, bar.row + 1}, bar);
}

void addToWorst(WorstPlots &worst, SectionPlot &plot) {
  if (worst.heap.size() < worst.capacity) {
    worst.heap.push_back(std::move(plot));
    plot = SectionPlot{};
  } else {
    std::pop_heap(worst.heap.begin(), worst.heap.end(), isWorsePlot);
    std::swap(worst.heap.back(), plot);
  }
  std::push_heap(worst.heap.begin(), worst.heap.end(), isWorsePlot);
}

std::vector<SectionPlot> worstFirst(WorstPlots &worst) {
  std::sort_heap(worst.heap.begin(), worst.heap.end(), isWorsePlot);
  return std::exchange(worst.heap, {});
}
