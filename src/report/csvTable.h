// The report's table as CSV for a spreadsheet (RFC 4180: comma-separated, CRLF line ends,
// fields quoted where they must be), UTF-8, with every column of the report.
#pragma once

#include "LineWriter.h"
#include "reportData.h"

#include <span>

// Writes the header row, then one row per cross-section in file order: counts as integers,
// figures in their shortest decimal form that reads back as the same double, the limits a
// cross-section is beyond joined by ',' (empty when none).
void writeCsv(std::span<const SectionRow> rows, LineWriter &out);
