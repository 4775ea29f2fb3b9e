// The report and the sweep as JSON for the browser page: the same figures and texts as the
// report's table and the sweep's table, in a form the page can sort and draw.
#pragma once

#include "acceptanceLimits.h"
#include "plotData.h"
#include "reportData.h"
#include "sweepResult.h"

#include <span>
#include <string>

// Appends the members "summary", "columns", "rows" and "plotted" (no braces around them):
// the totals, every column of the CSV with its header and whether the report's table shows it,
// one row per cross-section in file order with the table's cell texts, the numbers behind them
// and the limits it goes beyond, and the rows of `plots` (worst first).
void appendReportMembers(std::string &out, std::span<const SectionRow> rows,
                         const AcceptanceLimits &limits, std::span<const SectionPlot> plots,
                         bool incomplete);

// Appends the members "distances", "slopes", "cells", "recommended" and "recommendation": the
// tolerances tried, each pair's figures as the sweep's table shows them (cells[d][s]), the
// recommended pair and the recommendation line.
void appendSweepMembers(std::string &out, const SweepResult &result, const SweepRun &run);
