// What a thinning report collects while the filter runs: one row of figures per cross-section,
// in file order, and the points of the worst ones for their plots. Memory grows with the number
// of cross-sections (a few numbers and a name each), not with the number of points.
#pragma once

#include "acceptanceLimits.h"
#include "crossSectionName.h"
#include "planLine.h"
#include "plotData.h"
#include "profileFigures.h"
#include "sectionObserver.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SectionRow {
  std::string name;             // after the colon of its CROSS-SECTION line, or its ordinal
  std::size_t unreadable = 0;   // unreadable surface lines, written back unchanged
  std::size_t removedToFit = 0; // points both tolerances kept that the point limit removed
  ProfileFigures figures;
  BeyondLimits beyond = 0; // the acceptance limits it goes beyond
  PlanLine plan;           // where it lies, for the map and the GIS layer
};

// Points in and out as the table counts them: unreadable lines are kept lines.
inline std::size_t pointsIn(const SectionRow &row) {
  return row.figures.points + row.unreadable;
}
inline std::size_t pointsOut(const SectionRow &row) {
  return row.figures.survivors + row.unreadable;
}

struct ReportData {
  AcceptanceLimits limits;
  std::vector<SectionRow> rows;
  WorstPlots worst;
  // Scratch storage, reused from one cross-section to the next.
  std::vector<double> stations;
  std::vector<double> deviations;
  SectionPlot spare;
};

// Whether a finished cross-section makes a row: not when it has neither a CROSS-SECTION line
// nor any line in its surface line (an END line that closes nothing).
bool makesRow(const FinishedCrossSection &crossSection);

// The row of a finished cross-section before it is measured: its name (by its row number,
// `index` + 1, when it has none), its unreadable lines and its plan line.
SectionRow unmeasuredRow(const FinishedCrossSection &crossSection, std::size_t index);

// The name of a row without one from its CROSS-SECTION line: its row number, `index` + 1.
std::string ordinalName(std::size_t index);

// Adds the row (and perhaps the plot) of a finished cross-section that makes one; one without a
// name is named by its row number.
void noteCrossSection(ReportData &data, const FinishedCrossSection &crossSection);

// Adds the measured row of a finished cross-section that makes one; one without a name is named
// by its row number, or left with an empty name when `numberedLater`. True when it has points
// and so may be plotted; the stations and deviations of its points are then in `data`.
bool addRow(ReportData &data, const FinishedCrossSection &crossSection, bool numberedLater);

// Fills `data.spare` as the plot of the last row, whose points are `points` (addRow), and adds
// it to `data.worst` (isAmongWorst must have said so).
void plotLastRow(ReportData &data, std::span<const SurfaceSample> points);

// An observer that collects into `data`, which must outlive it, on a one-thread run (filterLines).
// Published for the library's callers; the programs and the page do not use it.
SectionObserver observeInto(ReportData &data);
