// The report's table for standard output: one aligned row per cross-section, then a summary
// line.
#pragma once

#include "LineWriter.h"
#include "reportData.h"
#include "reportRun.h"

#include <span>

// Writes the header, one row per cross-section and the summary line; a report without rows is
// the single line "No cross-sections.", or "No cross-sections; run stopped early".
void writeTable(std::span<const SectionRow> rows, const ReportRun &run, LineWriter &out);
