// Writing the report's rows and the sweep's pairs as JSON members.
#include "reportJson.h"

#include "geoJson.h"
#include "jsonText.h"
#include "reportColumns.h"
#include "reportFormat.h"
#include "reportSummary.h"
#include "sweepTable.h"

#include <vector>

namespace {
// A member is its key, a colon and its value; the callers put the commas between members.
void appendKey(std::string &out, std::string_view key) {
  appendJsonString(out, key);
  out += ':';
}

void appendCountMember(std::string &out, std::string_view key, std::size_t value) {
  appendKey(out, key);
  appendCount(out, value);
}

void appendTextMember(std::string &out, std::string_view key, std::string_view text) {
  appendKey(out, key);
  appendJsonString(out, text);
}

void appendSummary(std::string &out, std::span<const SectionRow> rows, bool incomplete) {
  ReportSummary summary = summarize(rows);
  std::string text;
  out += '{';
  appendCountMember(out, "crossSections", summary.crossSections);
  out += ',';
  appendCountMember(out, "pointsIn", summary.pointsIn);
  out += ',';
  appendCountMember(out, "pointsOut", summary.pointsOut);
  // The reduction is text worked out from the points in and the points out.
  appendReduction(text, summary.pointsIn, summary.pointsOut);
  out += ',';
  appendTextMember(out, "reduction", text);
  text.clear();
  // With no rows the maximum deviation is "" rather than a number.
  if (!rows.empty())
    appendFixed(text, summary.largestDeviation, figureDecimals);
  out += ',';
  appendTextMember(out, "maxDeviation", text);
  text.clear();
  std::string_view at;
  // Unless the summary shows a deviation, `worstRow` is not used, and the place and the station
  // both stay "".
  if (showsDeviation(summary)) {
    at = rows[summary.worstRow].name;
    appendFixed(text, rows[summary.worstRow].figures.maxDeviationStation, figureDecimals);
  }
  out += ',';
  appendTextMember(out, "maxDeviationAt", at);
  out += ',';
  appendTextMember(out, "maxDeviationStation", text);
  out += ',';
  appendCountMember(out, "beyondLimits", summary.beyondLimits);
  // Tells the page the rows stop where the run failed.
  out += ",\"incomplete\":";
  appendJsonBool(out, incomplete);
  out += '}';
}

void appendColumns(std::string &out, const AcceptanceLimits &limits) {
  out += '[';
  bool first = true;
  for (const ReportColumn &column : reportColumns()) {
    if (!first)
      out += ',';
    first = false;
    out += '{';
    // Key and title are both the column's header, so the page can tell columns apart by the text
    // it shows.
    appendTextMember(out, "key", column.header);
    out += ',';
    appendTextMember(out, "title", column.header);
    out += ",\"numeric\":";
    // Every column that is not a text column counts as numeric.
    appendJsonBool(out, !column.text);
    out += ",\"shown\":";
    appendJsonBool(out, isShownForReading(column, limits));
    out += '}';
  }
  out += ']';
}

void appendBeyond(std::string &out, BeyondLimits beyond) {
  out += '[';
  bool first = true;
  // `beyond` is a bit mask with one bit per `LimitKind`. Names come out in the order deviation,
  // rise, points: with the deviation and points bits set, the list holds those two names.
  for (LimitKind kind : {LimitKind::deviation, LimitKind::rise, LimitKind::points}) {
    if ((beyond & (1U << static_cast<unsigned>(kind))) == 0)
      continue;
    if (!first)
      out += ',';
    first = false;
    appendJsonString(out, limitName(kind));
  }
  out += ']';
}

// `cell` is the caller's buffer, shared by all rows; it is cleared before each cell.
void appendRow(std::string &out, const SectionRow &row, bool plotted, std::string &cell) {
  std::span<const ReportColumn> columns = reportColumns();
  out += "{\"cells\":[";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    cell.clear();
    columns[c].append(cell, row, CellStyle::reading);
    if (c > 0)
      out += ',';
    appendJsonString(out, cell);
  }
  // The numbers behind the cells, as the CSV writes them: exact, for sorting.
  out += "],\"values\":[";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    cell.clear();
    // A text column leaves its number text empty.
    if (!columns[c].text)
      columns[c].append(cell, row, CellStyle::csv);
    if (c > 0)
      out += ',';
    appendJsonNumberText(out, cell);
  }
  out += "],\"beyond\":";
  appendBeyond(out, row.beyond);
  out += ",\"plotted\":";
  appendJsonBool(out, plotted);
  out += '}';
}

void appendRows(std::string &out, std::span<const SectionRow> rows,
                std::span<const SectionPlot> plots) {
  // One flag per row, set for each plotted row; every `plot.row` must be below `rows.size()`.
  std::vector<bool> plotted(rows.size(), false);
  for (const SectionPlot &plot : plots)
    plotted[plot.row] = true;
  std::string cell;
  out += '[';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0)
      out += ',';
    appendRow(out, rows[r], plotted[r], cell);
  }
  out += ']';
}

// The plotted rows' indexes, in the order of `plots`.
void appendPlotted(std::string &out, std::span<const SectionPlot> plots) {
  out += '[';
  for (std::size_t i = 0; i < plots.size(); ++i) {
    if (i > 0)
      out += ',';
    appendCount(out, plots[i].row);
  }
  out += ']';
}

void appendTextList(std::string &out, std::span<const ToleranceValue> values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      out += ',';
    appendJsonString(out, values[i].text);
  }
  out += ']';
}

void appendPairCell(std::string &out, const PairFigures &pair) {
  std::string text;
  out += '{';
  appendCountMember(out, "pointsOut", pair.pointsOut);
  appendReduction(text, pair.pointsIn, pair.pointsOut);
  out += ',';
  appendTextMember(out, "reduction", text);
  text.clear();
  appendFigureCell(text, pair.largestDeviation, CellStyle::reading);
  out += ',';
  appendTextMember(out, "maxDeviation", text);
  text.clear();
  appendFigureCell(text, pair.p95Deviation, CellStyle::reading);
  out += ',';
  appendTextMember(out, "p95Deviation", text);
  text.clear();
  appendFigureCell(text, pair.largestLowestChange, CellStyle::reading);
  out += ',';
  appendTextMember(out, "maxLowestChange", text);
  out += ',';
  appendCountMember(out, "beyond", pair.beyondLimits);
  out += '}';
}

// `pairs` is laid out by distance, with the slopes running fastest: with 3 slopes, distance 1 and
// slope 2 is pair 1 * 3 + 2 = 5.
void appendCells(std::string &out, const SweepResult &result) {
  out += '[';
  for (std::size_t d = 0; d < result.distances.size(); ++d) {
    out += d > 0 ? ",[" : "[";
    for (std::size_t s = 0; s < result.slopes.size(); ++s) {
      if (s > 0)
        out += ',';
      appendPairCell(out, result.pairs[d * result.slopes.size() + s]);
    }
    out += ']';
  }
  out += ']';
}
} // namespace

// The members come with their commas but no braces; the caller opens and closes the object around
// them.
void appendReportMembers(std::string &out, std::span<const SectionRow> rows,
                         const AcceptanceLimits &limits, std::span<const SectionPlot> plots,
                         bool incomplete) {
  appendKey(out, "summary");
  appendSummary(out, rows, incomplete);
  out += ',';
  appendKey(out, "columns");
  appendColumns(out, limits);
  out += ',';
  appendKey(out, "rows");
  appendRows(out, rows, plots);
  out += ',';
  appendKey(out, "plotted");
  appendPlotted(out, plots);
}

void appendSweepMembers(std::string &out, const SweepResult &result, const SweepRun &run) {
  appendKey(out, "distances");
  appendTextList(out, result.distances);
  out += ',';
  appendKey(out, "slopes");
  appendTextList(out, result.slopes);
  out += ',';
  appendKey(out, "cells");
  appendCells(out, result);
  out += ',';
  appendKey(out, "recommended");
  // `recommended` is an index into `pairs`; without one the member is null.
  if (result.recommended) {
    const PairFigures &pair = result.pairs[*result.recommended];
    out += '{';
    appendTextMember(out, "distance", pair.distance.text);
    out += ',';
    appendTextMember(out, "slope", pair.slope.text);
    out += '}';
  } else {
    out += "null";
  }
  out += ',';
  // The recommendation line is written even when no pair is recommended.
  appendTextMember(out, "recommendation", recommendationLine(result, run));
}
