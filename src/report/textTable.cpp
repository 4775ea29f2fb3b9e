// Formatting the text table: each row is formatted twice, once to measure the columns and once
// to write them, so that nothing but the rows themselves is held.
#include "textTable.h"

#include "reportColumns.h"
#include "reportFormat.h"
#include "reportSummary.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// A shown column together with its width so far and the cell of the row formatted last.
struct Column {
  const ReportColumn *column;
  std::size_t width;
  std::string cell;
};

std::vector<Column> shownColumns(bool limitsGiven) {
  std::vector<Column> shown;
  for (const ReportColumn &column : reportColumns())
    if (isShownForReading(column, limitsGiven))
      shown.push_back({&column, column.header.size(), {}});
  return shown;
}

void formatRow(const SectionRow &row, std::vector<Column> &columns) {
  for (Column &column : columns) {
    // Cleared rather than recreated, so each cell's buffer is reused from row to row.
    column.cell.clear();
    column.column->append(column.cell, row, CellStyle::reading);
  }
}

void writePadded(LineWriter &out, std::string_view text, std::size_t width, bool left) {
  static constexpr std::string_view blanks = "                                ";
  // Text wider than `width` gets no padding, so this never goes negative. Width 10 and "12.5" give
  // six blanks.
  std::size_t pad = width - std::min(width, displayWidth(text));
  if (left)
    out.write(text);
  // Blanks are written in pieces of at most 32, however wide the column is.
  while (pad > 0) {
    std::size_t step = std::min(pad, blanks.size());
    out.write(blanks.substr(0, step));
    pad -= step;
  }
  if (!left)
    out.write(text);
}

// Text is aligned left and figures right; a line never ends in blanks.
void writeLine(LineWriter &out, const std::vector<Column> &columns, bool header) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // Two blanks separate the columns.
    if (c > 0)
      out.write("  ");
    const Column &column = columns[c];
    std::string_view text = header ? column.column->header : std::string_view(column.cell);
    bool last = c + 1 == columns.size();
    // A text column that comes last is written without padding, so the line does not end in
    // blanks. A figure column that comes last is aligned right and so ends in its text anyway.
    if (last && column.column->text)
      out.write(text);
    else
      writePadded(out, text, column.width, column.column->text);
  }
  out.write("\n");
}

void appendLargestDeviation(std::string &line, std::span<const SectionRow> rows,
                            const ReportSummary &summary) {
  line += "largest deviation ";
  appendFixed(line, summary.largestDeviation, figureDecimals);
  // Names the worst row only when the deviation shows as more than zero, so worstRow is read only
  // after summarize has set it.
  if (!showsDeviation(summary))
    return;
  const SectionRow &worst = rows[summary.worstRow];
  line += " in ";
  line += worst.name;
  line += " at station ";
  appendFixed(line, worst.figures.maxDeviationStation, figureDecimals);
}

void writeSummary(std::span<const SectionRow> rows, const ReportRun &run, LineWriter &out) {
  ReportSummary summary = summarize(rows);
  std::string line;
  appendCount(line, summary.crossSections);
  line += summary.crossSections == 1 ? " cross-section: " : " cross-sections: ";
  appendCount(line, summary.pointsIn);
  line += " points in, ";
  appendCount(line, summary.pointsOut);
  line += " out, ";
  appendReduction(line, summary.pointsIn, summary.pointsOut);
  line += "% fewer; ";
  appendLargestDeviation(line, rows, summary);
  // The beyond-limits count appears only when some limit was given.
  if (run.limits.any()) {
    line += "; ";
    appendCount(line, summary.beyondLimits);
    line += " beyond limits";
  }
  if (run.incomplete)
    line += "; run stopped early";
  out.writeLine(line);
}
} // namespace

void writeTable(std::span<const SectionRow> rows, const ReportRun &run, LineWriter &out) {
  if (rows.empty()) {
    out.writeLine(run.incomplete ? "No cross-sections; run stopped early" : "No cross-sections.");
    return;
  }
  std::vector<Column> columns = shownColumns(run.limits.any());
  // First pass: every row is formatted only to measure the columns, and its cells are overwritten
  // by the next row.
  for (const SectionRow &row : rows) {
    formatRow(row, columns);
    for (Column &column : columns)
      column.width = std::max(column.width, displayWidth(column.cell));
  }
  writeLine(out, columns, true);
  // Second pass: each row is formatted again, because the columns hold only one row's cells at a
  // time.
  for (const SectionRow &row : rows) {
    formatRow(row, columns);
    writeLine(out, columns, false);
  }
  writeSummary(rows, run, out);
}
