// Formatting the report's text table from the report's columns, and its summary line.
#include "textTable.h"

#include "alignedTable.h"
#include "reportColumns.h"
#include "reportFormat.h"
#include "reportSummary.h"

#include <string>
#include <vector>

namespace {
void appendLargestDeviation(std::string &line, std::span<const SectionRow> rows,
                            const ReportSummary &summary) {
  line += "largest deviation ";
  appendFixed(line, summary.largestDeviation, figureDecimals);
  // The name and station follow only when the deviation shows as more than zero, and that also
  // means summarize has set worstRow.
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
  // For example: "2 cross-sections: 10 points in, 6 out, 40.0% fewer; largest deviation ...".
  line += summary.crossSections == 1 ? " cross-section: " : " cross-sections: ";
  appendCount(line, summary.pointsIn);
  line += " points in, ";
  appendCount(line, summary.pointsOut);
  line += " out, ";
  appendReduction(line, summary.pointsIn, summary.pointsOut);
  line += "% fewer; ";
  appendLargestDeviation(line, rows, summary);
  // The beyond-limits count appears only when some limit was given, as the table's beyond-limits
  // column does.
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
  // `shown` and `columns` are filled together, so index c names the same column in both and in
  // cells[c] inside the callback.
  std::vector<const ReportColumn *> shown;
  std::vector<AlignedColumn> columns;
  for (const ReportColumn &column : reportColumns()) {
    if (!isShownForReading(column, run.limits))
      continue;
    shown.push_back(&column);
    columns.push_back({column.header, column.text});
  }
  writeAligned(
      columns, rows.size(),
      [&](std::size_t row, std::vector<std::string> &cells) {
        // writeAligned asks for each row's cells by row index, and each shown column appends its
        // reading-style text into its own cell.
        for (std::size_t c = 0; c < shown.size(); ++c)
          shown[c]->append(cells[c], rows[row], CellStyle::reading);
      },
      out);
  writeSummary(rows, run, out);
}
