// Tables as CSV for a spreadsheet (RFC 4180: comma-separated, CRLF line ends, fields quoted
// where they must be), UTF-8: the report's rows with every column of the report.
#pragma once

#include "LineWriter.h"
#include "reportData.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// Writes the header row and `rowCount` rows, `field(row, column, text)` appending the text of
// each field; a field holding a comma, a quote or a line end is quoted, its quotes doubled.
void writeCsvTable(
    std::span<const std::string_view> headers, std::size_t rowCount,
    const std::function<void(std::size_t row, std::size_t column, std::string &text)> &field,
    LineWriter &out);

// Writes the header row, then one row per cross-section in file order: counts as integers,
// figures in their shortest decimal form that reads back as the same double, the limits a
// cross-section is beyond joined by ',' (empty when none).
void writeCsv(std::span<const SectionRow> rows, LineWriter &out);
