// What a thinning report collects while the filter runs: one row of figures per cross-section,
// in file order, and the points of the worst ones for their plots. Memory grows with the number
// of cross-sections (a few numbers and a name each), not with the number of points.
#pragma once

#include "plotData.h"
#include "profileFigures.h"
#include "sectionObserver.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Names longer than this many bytes are cut (at a character boundary) and end in "...".
inline constexpr std::size_t maxNameBytes = 120;

struct SectionRow {
  std::string name;           // after the colon of its CROSS-SECTION line, or its ordinal
  std::size_t unreadable = 0; // unreadable surface lines, written back unchanged
  ProfileFigures figures;
};

// Points in and out as the table counts them: unreadable lines are kept lines.
inline std::size_t pointsIn(const SectionRow &row) {
  return row.figures.points + row.unreadable;
}
inline std::size_t pointsOut(const SectionRow &row) {
  return row.figures.survivors + row.unreadable;
}

struct ReportData {
  std::vector<SectionRow> rows;
  WorstPlots worst;
  // While collecting: the name of the cross-section being read, and scratch storage.
  std::string pendingName;
  bool hasPendingName = false;
  bool sectionClosed = false; // END CROSS-SECTIONS seen since the pending name
  std::vector<double> stations;
  SectionPlot spare;
};

// The display name of a CROSS-SECTION line: the text after its first ':', without surrounding
// blanks, tabs and line end, control characters shown as '?', at most maxNameBytes.
std::string crossSectionName(std::string_view line);

// What the observer does with a keyword line and with a finished cross-section. A finished
// cross-section with neither a CROSS-SECTION line nor any surface line (an END line that closes
// nothing) makes no row.
void noteKeywordLine(ReportData &data, std::string_view key, std::string_view line);
void noteCrossSection(ReportData &data, std::span<const SurfaceSample> points,
                      std::size_t keptLines);

// An observer that collects into `data`, which must outlive it.
SectionObserver observeInto(ReportData &data);
