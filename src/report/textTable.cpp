// Formatting the text table: each row is formatted twice, once to measure the columns and once
// to write them, so that nothing but the rows themselves is held.
#include "textTable.h"

#include "reportFormat.h"
#include "reportSummary.h"

#include <algorithm>
#include <array>
#include <string>

namespace {
constexpr std::size_t columnCount = 8;
using Cells = std::array<std::string, columnCount>;

const std::array<std::string_view, columnCount> headers = {
    "cross-section", "points in",     "points out", "reduction %",
    "vertices kept", "max deviation", "area",       "lowest change"};

void formatRow(const SectionRow &row, Cells &cells) {
  for (std::string &cell : cells)
    cell.clear();
  cells[0] = row.name;
  appendCount(cells[1], pointsIn(row));
  appendCount(cells[2], pointsOut(row));
  appendReduction(cells[3], pointsIn(row), pointsOut(row));
  appendCount(cells[4], row.figures.verticesKept);
  appendFixed(cells[5], row.figures.maxDeviation, figureDecimals);
  appendFixed(cells[6], row.figures.area, figureDecimals);
  appendFixed(cells[7], row.figures.lowestChange, figureDecimals);
}

void writePadded(LineWriter &out, std::string_view text, std::size_t width, bool left) {
  static constexpr std::string_view blanks = "                                ";
  std::size_t pad = width - std::min(width, displayWidth(text));
  if (left)
    out.write(text);
  while (pad > 0) {
    std::size_t step = std::min(pad, blanks.size());
    out.write(blanks.substr(0, step));
    pad -= step;
  }
  if (!left)
    out.write(text);
}

template <typename Text>
void writeCells(LineWriter &out, const std::array<Text, columnCount> &cells,
                const std::array<std::size_t, columnCount> &widths) {
  for (std::size_t c = 0; c < columnCount; ++c) {
    if (c > 0)
      out.write("  ");
    writePadded(out, cells[c], widths[c], c == 0);
  }
  out.write("\n");
}

void writeSummary(std::span<const SectionRow> rows, LineWriter &out) {
  ReportSummary summary = summarize(rows);
  std::string line;
  appendCount(line, summary.crossSections);
  line += summary.crossSections == 1 ? " cross-section: " : " cross-sections: ";
  appendCount(line, summary.pointsIn);
  line += " points in, ";
  appendCount(line, summary.pointsOut);
  line += " out, ";
  appendReduction(line, summary.pointsIn, summary.pointsOut);
  line += "% fewer; largest deviation ";
  appendFixed(line, summary.largestDeviation, figureDecimals);
  if (summary.hasDeviation) {
    const SectionRow &worst = rows[summary.worstRow];
    line += " in ";
    line += worst.name;
    line += " at station ";
    appendFixed(line, worst.figures.maxDeviationStation, figureDecimals);
  }
  out.writeLine(line);
}
} // namespace

void writeTable(std::span<const SectionRow> rows, LineWriter &out) {
  if (rows.empty()) {
    out.writeLine("No cross-sections.");
    return;
  }
  std::array<std::size_t, columnCount> widths{};
  for (std::size_t c = 0; c < columnCount; ++c)
    widths[c] = headers[c].size();
  Cells cells;
  for (const SectionRow &row : rows) {
    formatRow(row, cells);
    for (std::size_t c = 0; c < columnCount; ++c)
      widths[c] = std::max(widths[c], displayWidth(cells[c]));
  }
  writeCells(out, headers, widths);
  for (const SectionRow &row : rows) {
    formatRow(row, cells);
    writeCells(out, cells, widths);
  }
  writeSummary(rows, out);
}
