// Collecting the report's rows and plots from the filter's observer callbacks.
#include "reportData.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

bool makesRow(const FinishedCrossSection &crossSection) {
  return isCounted(crossSection.named, crossSection.points.size(), crossSection.unreadableLines);
}

SectionRow unmeasuredRow(const FinishedCrossSection &crossSection, std::size_t index) {
  SectionRow row;
  row.name = crossSection.named ? crossSectionName(crossSection.nameLine) : std::string();
  if (row.name.empty())
    row.name = std::to_string(index + 1);
  row.unreadable = crossSection.unreadableLines;
  row.plan = planLineOf(crossSection);
  return row;
}

void noteCrossSection(ReportData &data, const FinishedCrossSection &crossSection) {
  if (!makesRow(crossSection))
    return;
  std::span<const SurfaceSample> points = crossSection.points;

  SectionRow row = unmeasuredRow(crossSection, data.rows.size());
  row.removedToFit = static_cast<std::size_t>(std::count_if(
      points.begin(), points.end(), [](const SurfaceSample &point) { return point.removedToFit; }));
  computeStations(points, data.stations);
  row.figures = measureProfile(points, data.stations, true, &data.deviations);
  row.beyond = beyondLimits(data.limits, row.figures);
  std::size_t index = data.rows.size();
  data.rows.push_back(std::move(row));

  if (points.empty())
    return;
  bool beyond = data.rows.back().beyond != 0;
  double severity = plotSeverity(data.rows.back().figures.maxDeviation);
  if (!isAmongWorst(data.worst, beyond, severity, index))
    return;
  SectionPlot &plot = data.spare;
  plot.row = index;
  plot.beyond = beyond;
  plot.severity = severity;
  fillPlot(points, data.stations, data.deviations, data.rows.back().figures, plot);
  addToWorst(data.worst, plot);
}

SectionObserver observeInto(ReportData &data) {
  SectionObserver observer;
  observer.crossSection = [&data](const FinishedCrossSection &crossSection) {
    noteCrossSection(data, crossSection);
  };
  return observer;
}
