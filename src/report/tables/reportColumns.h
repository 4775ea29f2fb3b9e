// The columns of the report's tables, defined once for the text table, the page's table and the
// CSV: each with its header and how it writes a row's cell.
#pragma once

#include "reportData.h"

#include <span>
#include <string>
#include <string_view>

// How a cell is written: for reading (figures with a fixed number of decimals, "-" for no
// limit) or for a spreadsheet (figures in their shortest form that reads back as the same
// double, nothing for no limit).
enum class CellStyle { reading, csv };

struct ReportColumn {
  std::string_view header;
  // Where it appears besides the CSV, which has every column: always, only when a limit was
  // given, only when the point limit was given, or never.
  enum class Shown { always, withLimits, withPointLimit, csvOnly } shown = Shown::always;
  bool text = false; // aligned left in the text table; figures are aligned right
  void (*append)(std::string &out, const SectionRow &row, CellStyle style) = nullptr;
};

// A real figure in `style`: with figureDecimals decimals for reading, shortest for the CSV.
void appendFigureCell(std::string &out, double value, CellStyle style);

// Every column in order; the first is the cross-section's name, the last the points removed to
// fit under the point limit, so that the CSV's earlier columns stay where they were.
std::span<const ReportColumn> reportColumns();

// Whether the text table shows `column` under `limits`.
bool isShownForReading(const ReportColumn &column, const AcceptanceLimits &limits);
