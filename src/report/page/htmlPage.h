// The report page: one self-contained HTML file with inline CSS and SVG (no script, nothing
// fetched) holding the summary, a plot for each of the worst cross-sections and the table of
// all of them.
#pragma once

#include "LineWriter.h"
#include "plotData.h"
#include "reportData.h"
#include "reportRun.h"

#include <span>

// Writes the page. `plots` are the chosen plots, worst first; every text taken from the input is
// escaped.
void writePage(const ReportRun &run, std::span<const SectionRow> rows,
               std::span<const SectionPlot> plots, LineWriter &out);
