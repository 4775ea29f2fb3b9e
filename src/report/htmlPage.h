// The report page: one self-contained HTML file with inline CSS and SVG (no script, nothing
// fetched) holding the summary, a plot for each of the worst cross-sections and the table of
// all of them.
#pragma once

#include "LineWriter.h"
#include "plotData.h"
#include "reportData.h"

#include <span>
#include <string_view>

struct PageRun {
  std::string_view inputName;    // as given on the command line
  std::string_view distanceText; // the tolerances as given, or their defaults
  std::string_view slopeText;
  bool incomplete = false; // the run stopped before the end of the input
};

// Writes the page. `plots` are the chosen plots, worst first; every text taken from the input is
// escaped.
void writePage(const PageRun &run, std::span<const SectionRow> rows,
               std::span<const SectionPlot> plots, LineWriter &out);
