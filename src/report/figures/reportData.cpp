// Collecting the report's rows and plots from the filter's observer callbacks.
#include "reportData.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

namespace {
// The row named by its CROSS-SECTION line alone: empty without a name there.
SectionRow namedRow(const FinishedCrossSection &crossSection) {
  // Only a cross-section with a name on its CROSS-SECTION line gets one here; otherwise the name
  // stays empty, and the caller either numbers it or leaves it for later.
  SectionRow row;
  if (crossSection.named)
    row.name = crossSectionName(crossSection.nameLine);
  row.unreadable = crossSection.unreadableLines;
  row.plan = planLineOf(crossSection);
  return row;
}
} // namespace

bool makesRow(const FinishedCrossSection &crossSection) {
  return isCounted(crossSection.named, crossSection.points.size(), crossSection.unreadableLines);
}

std::string ordinalName(std::size_t index) {
  // Row numbers start at 1: index 0 gives "1", index 4 gives "5".
  return std::to_string(index + 1);
}

SectionRow unmeasuredRow(const FinishedCrossSection &crossSection, std::size_t index) {
  SectionRow row = namedRow(crossSection);
  if (row.name.empty())
    row.name = ordinalName(index);
  return row;
}

bool addRow(ReportData &data, const FinishedCrossSection &crossSection, bool numberedLater) {
  std::span<const SurfaceSample> points = crossSection.points;
  SectionRow row = namedRow(crossSection);
  // The row count before the push is this row's own index, so with three rows already collected an
  // unnamed cross-section is named "4".
  if (row.name.empty() && !numberedLater)
    row.name = ordinalName(data.rows.size());
  row.removedToFit = static_cast<std::size_t>(std::count_if(
      points.begin(), points.end(), [](const SurfaceSample &point) { return point.removedToFit; }));
  // The stations and deviations are scratch space in `data`, overwritten by each call. plotLastRow
  // reads them, so it must run before the next addRow.
  computeStations(points, data.stations);
  row.figures = measureProfile(points, data.stations, true, &data.deviations);
  row.beyond = beyondLimits(data.limits, row.figures);
  data.rows.push_back(std::move(row));
  // The row is pushed even without points; false then only tells the caller there is nothing to
  // plot.
  return !points.empty();
}

void plotLastRow(ReportData &data, std::span<const SurfaceSample> points) {
  const SectionRow &row = data.rows.back();
  SectionPlot &plot = data.spare;
  plot.row = data.rows.size() - 1;
  plot.beyond = row.beyond != 0;
  plot.severity = plotSeverity(row.figures.maxDeviation);
  fillPlot(points, data.stations, data.deviations, row.figures, plot);
  addToWorst(data.worst, plot);
}

void noteCrossSection(ReportData &data, const FinishedCrossSection &crossSection) {
  // Short-circuit order: addRow runs only for a cross-section that makes a row, and an empty one
  // stops here with its row added but no plot.
  if (!makesRow(crossSection) || !addRow(data, crossSection, false))
    return;
  const SectionRow &row = data.rows.back();
  // The plot is filled only after isAmongWorst accepts the row, so cross-sections that cannot rank
  // among the worst never pay for building a plot.
  if (isAmongWorst(data.worst, row.beyond != 0, plotSeverity(row.figures.maxDeviation),
                   data.rows.size() - 1))
    plotLastRow(data, crossSection.points);
}

SectionObserver observeInto(ReportData &data) {
  SectionObserver observer;
  // `data` is captured by reference, so it must outlive the observer. The run always goes on.
  observer.crossSection = [&data](const FinishedCrossSection &crossSection) {
    noteCrossSection(data, crossSection);
    return Reading::goOn;
  };
  return observer;
}
