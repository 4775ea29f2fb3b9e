// The sweep's columns, defined once for the text table and the CSV.
#include "sweepTable.h"

#include "alignedTable.h"
#include "csvTable.h"
#include "reportColumns.h"
#include "reportFormat.h"
#include "reportSummary.h"

#include <array>
#include <vector>

namespace {
// Both the text table and the CSV walk the same array, so a column's header and its cells cannot
// drift apart. `text` marks a column that is aligned left in the text table. `append` adds one
// pair's cell to `out`, and `CellStyle` picks the reading or the CSV form.
struct SweepColumn {
  std::string_view header;
  bool text;
  void (*append)(std::string &out, const PairFigures &pair, CellStyle style);
};

// The order of these entries is the column order in both outputs, since the writers index cells by
// position.
const std::array<SweepColumn, 8> columns = {{
    {"distance", true,
     [](std::string &out, const PairFigures &pair, CellStyle) { out += pair.distance.text; }},
    {"slope", true,
     [](std::string &out, const PairFigures &pair, CellStyle) { out += pair.slope.text; }},
    {"points out", false,
     [](std::string &out, const PairFigures &pair, CellStyle) {
       appendCount(out, pair.pointsOut);
     }},
    {"reduction %", false,
     [](std::string &out, const PairFigures &pair, CellStyle style) {
       // The CSV gets the percentage itself in its shortest decimal form, while the text table
       // uses appendReduction's form for reading.
       if (style == CellStyle::csv)
         appendShortest(out, reductionPercent(pair.pointsIn, pair.pointsOut));
       else
         appendReduction(out, pair.pointsIn, pair.pointsOut);
     }},
    {"max deviation", false,
     [](std::string &out, const PairFigures &pair, CellStyle style) {
       appendFigureCell(out, pair.largestDeviation, style);
     }},
    {"p95 max deviation", false,
     [](std::string &out, const PairFigures &pair, CellStyle style) {
       appendFigureCell(out, pair.p95Deviation, style);
     }},
    {"max lowest change", false,
     [](std::string &out, const PairFigures &pair, CellStyle style) {
       appendFigureCell(out, pair.largestLowestChange, style);
     }},
    {"beyond limits", false,
     [](std::string &out, const PairFigures &pair, CellStyle) {
       appendCount(out, pair.beyondLimits);
     }},
}};
} // namespace

// writeAligned calls the row lambda twice per row, once to measure widths and once to write. Each
// append must therefore give the same text both times.
void writeSweepTable(const SweepResult &result, const SweepRun &run, LineWriter &out) {
  std::vector<AlignedColumn> aligned;
  for (const SweepColumn &column : columns)
    aligned.push_back({column.header, column.text});
  // The tolerances are aligned left but are not the last column: no trailing blanks arise.
  writeAligned(
      aligned, result.pairs.size(),
      [&](std::size_t row, std::vector<std::string> &cells) {
        // writeAligned has sized `cells` to one string per column and cleared each one, so every
        // append starts from an empty cell.
        for (std::size_t c = 0; c < columns.size(); ++c)
          columns[c].append(cells[c], result.pairs[row], CellStyle::reading);
      },
      out);
  // The recommendation follows the table on its own line; the CSV has no such line.
  out.writeLine(recommendationLine(result, run));
}

// The checks run in this order, so a run that stopped early gets no recommendation even when
// limits were given and a pair qualifies. Only a complete run with limits and a qualifying pair
// reaches the recommendation text.
std::string recommendationLine(const SweepResult &result, const SweepRun &run) {
  if (run.incomplete)
    return "No recommendation: the run stopped early.";
  if (!run.limits.any())
    return "Give --max-deviation, --max-rise or --max-points for a recommendation.";
  if (!result.recommended)
    return "No pair keeps every cross-section within the limits.";
  // `recommended` is an index into `result.pairs`.
  const PairFigures &pair = result.pairs[*result.recommended];
  std::string line = "Recommended: distance ";
  line += pair.distance.text;
  line += ", slope ";
  line += pair.slope.text;
  line += " (";
  appendReduction(line, pair.pointsIn, pair.pointsOut);
  line += "% fewer points; every cross-section within the limits)";
  return line;
}

void writeSweepCsv(const SweepResult &result, LineWriter &out) {
  std::vector<std::string_view> headers;
  for (const SweepColumn &column : columns)
    headers.push_back(column.header);
  writeCsvTable(
      headers, result.pairs.size(),
      [&](std::size_t row, std::size_t column, std::string &text) {
        // writeCsvTable clears `text` before each call, so append writes into an empty field.
        columns[column].append(text, result.pairs[row], CellStyle::csv);
      },
      out);
}
