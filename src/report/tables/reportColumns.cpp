// The report's columns and how each writes its cell.
#include "reportColumns.h"

#include "reportFormat.h"
#include "reportSummary.h"

#include <array>

namespace {
// Every appender has the same signature so ReportColumn can hold it as a plain function pointer.
// Those that ignore CellStyle write the same text for both styles.
void appendName(std::string &out, const SectionRow &row, CellStyle) {
  out += row.name;
}
void appendPointsIn(std::string &out, const SectionRow &row, CellStyle) {
  appendCount(out, pointsIn(row));
}
void appendPointsOut(std::string &out, const SectionRow &row, CellStyle) {
  appendCount(out, pointsOut(row));
}
void appendReductionCell(std::string &out, const SectionRow &row, CellStyle style) {
  // The CSV gets the percentage in shortest form and the table gets one decimal: 200 in and 150
  // out give "25" and "25.0".
  if (style == CellStyle::csv)
    appendShortest(out, reductionPercent(pointsIn(row), pointsOut(row)));
  else
    appendReduction(out, pointsIn(row), pointsOut(row));
}
void appendVerticesKept(std::string &out, const SectionRow &row, CellStyle) {
  appendCount(out, row.figures.verticesKept);
}
void appendMaxDeviation(std::string &out, const SectionRow &row, CellStyle style) {
  appendFigureCell(out, row.figures.maxDeviation, style);
}
void appendDeviationStation(std::string &out, const SectionRow &row, CellStyle style) {
  appendFigureCell(out, row.figures.maxDeviationStation, style);
}
void appendArea(std::string &out, const SectionRow &row, CellStyle style) {
  appendFigureCell(out, row.figures.area, style);
}
void appendLowestChange(std::string &out, const SectionRow &row, CellStyle style) {
  appendFigureCell(out, row.figures.lowestChange, style);
}
void appendBeyondLimits(std::string &out, const SectionRow &row, CellStyle style) {
  // Only the reading style writes "-" for a row within every limit; whatever follows for zero
  // comes from appendLimitNames.
  if (row.beyond == 0 && style == CellStyle::reading)
    out += '-';
  appendLimitNames(out, row.beyond);
}

void appendRemovedToFit(std::string &out, const SectionRow &row, CellStyle) {
  appendCount(out, row.removedToFit);
}

using Shown = ReportColumn::Shown;
// This order is the column order of both the CSV and the table. The third field marks text
// columns, which become JSON strings and are aligned left.
const std::array<ReportColumn, 11> columns = {{
    {"cross-section", Shown::always, true, appendName},
    {"points in", Shown::always, false, appendPointsIn},
    {"points out", Shown::always, false, appendPointsOut},
    {"reduction %", Shown::always, false, appendReductionCell},
    {"vertices kept", Shown::always, false, appendVerticesKept},
    {"max deviation", Shown::always, false, appendMaxDeviation},
    {"station of max deviation", Shown::csvOnly, false, appendDeviationStation},
    {"area", Shown::always, false, appendArea},
    {"lowest change", Shown::always, false, appendLowestChange},
    {"beyond limits", Shown::withLimits, true, appendBeyondLimits},
    {"removed to fit", Shown::withPointLimit, false, appendRemovedToFit},
}};
} // namespace

void appendFigureCell(std::string &out, double value, CellStyle style) {
  // Every real-figure column goes through here, so this is where the CSV and the table differ in
  // how they write figures.
  if (style == CellStyle::csv)
    appendShortest(out, value);
  else
    appendFixed(out, value, figureDecimals);
}

std::span<const ReportColumn> reportColumns() {
  return columns;
}

bool isShownForReading(const ReportColumn &column, const AcceptanceLimits &limits) {
  switch (column.shown) {
  case Shown::always:
    return true;
  case Shown::withLimits:
    return limits.any();
  case Shown::withPointLimit:
    return limits[LimitKind::points].given;
  // csvOnly columns, such as the station of the max deviation, never reach the text table.
  case Shown::csvOnly:
    return false;
  }
  // Reached only for a value outside the enumerators, which is then hidden.
  return false;
}
