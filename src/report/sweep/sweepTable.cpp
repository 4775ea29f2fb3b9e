// The sweep's columns, defined once for the text table and the CSV.
#include "sweepTable.h"

#include "alignedTable.h"
#include "csvTable.h"
#include "reportColumns.h"
#include "reportFormat.h"
#include "reportSummary.h"
#include "sweepRecommendation.h"

#include <array>
#include <optional>
#include <vector>

namespace {
// Each column has its header, whether its cells are text (the tolerances, aligned left), and how
// one pair's cell is appended in a given style.
struct SweepColumn {
  std::string_view header;
  bool text;
  void (*append)(std::string &out, const PairFigures &pair, CellStyle style);
};

// This order fixes the columns of both the text table and the CSV; writeSweepCsv adds
// "recommended" after these eight.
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
       // The CSV gets the shortest decimal that reads back as the same double; the text table uses
       // appendReduction's form.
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

void writeSweepTable(const SweepResult &result, const SweepRun &run, LineWriter &out) {
  std::vector<AlignedColumn> aligned;
  for (const SweepColumn &column : columns)
    aligned.push_back({column.header, column.text});
  // The tolerances are aligned left but are not the last column: no trailing blanks arise.
  writeAligned(
      aligned, result.pairs.size(),
      [&](std::size_t row, std::vector<std::string> &cells) {
        // cells[c] matches aligned[c] built above, and each row is result.pairs[row], so rows
        // follow the pairs' order, distance by distance.
        for (std::size_t c = 0; c < columns.size(); ++c)
          columns[c].append(cells[c], result.pairs[row], CellStyle::reading);
      },
      out);
  out.writeLine(recommendationLine(result, run));
}

namespace {
// " distance D, slope S (R% fewer points; ", which the recommendation and the closest pair share.
void appendPairAndReduction(std::string &out, const PairFigures &pair) {
  out += " distance ";
  out += pair.distance.text;
  out += ", slope ";
  out += pair.slope.text;
  out += " (";
  appendReduction(out, pair.pointsIn, pair.pointsOut);
  out += "% fewer points; ";
}
} // namespace

// The checks run in this order, so a run that stopped early gets no recommendation even when
// limits are given and a pair qualifies.
std::string recommendationLine(const SweepResult &result, const SweepRun &run) {
  if (run.incomplete)
    return "No recommendation: the run stopped early.";
  if (!run.limits.any())
    return "Give --max-deviation, --max-rise or --max-points for a recommendation.";
  if (!result.recommended) {
    std::string line = "No pair keeps every cross-section within the limits.";
    // closestPair gives none only when there are no pairs; the line then ends after its first
    // sentence.
    std::optional<std::size_t> closest = closestPair(result.pairs);
    if (closest)
      appendClosestPair(line, result.pairs[*closest]);
    return line;
  }
  std::string line = "Recommended:";
  appendPairAndReduction(line, result.pairs[*result.recommended]);
  // appendPairAndReduction leaves "(R% fewer points; " open, so each caller closes the parenthesis
  // itself.
  line += "every cross-section within the limits)";
  return line;
}

// Limits with no cross-section beyond them are skipped, and commas go only between named limits; a
// pair within every limit appends nothing.
void appendLimitCounts(std::string &out, const PairFigures &pair) {
  bool first = true;
  for (std::size_t k = 0; k < limitCount; ++k) {
    if (pair.beyondByLimit[k] == 0)
      continue;
    if (!first)
      out += ", ";
    out += limitName(static_cast<LimitKind>(k));
    out += ' ';
    appendCount(out, pair.beyondByLimit[k]);
    first = false;
  }
}

void appendClosestPair(std::string &out, const PairFigures &pair) {
  out += " Closest:";
  appendPairAndReduction(out, pair);
  out += "beyond ";
  bool first = true;
  for (std::size_t k = 0; k < limitCount; ++k) {
    std::size_t count = pair.beyondByLimit[k];
    if (count == 0)
      continue;
    // Only the first named limit gets the word for cross-sections, as in "--max-deviation in 3
    // cross-sections, --max-points in 1".
    out += first ? "" : ", ";
    out += limitOption(static_cast<LimitKind>(k));
    out += " in ";
    appendCount(out, count);
    // A count of 1 reads "in 1 cross-section".
    if (first)
      out += count == 1 ? " cross-section" : " cross-sections";
    first = false;
  }
  // This closes the parenthesis that appendPairAndReduction opened.
  out += ").";
}

void writeSweepCsv(const SweepResult &result, LineWriter &out) {
  std::vector<std::string_view> headers;
  for (const SweepColumn &column : columns)
    headers.push_back(column.header);
  // There are nine headers: the eight shared columns, then this one at index columns.size().
  headers.push_back("recommended");
  writeCsvTable(
      headers, result.pairs.size(),
      [&](std::size_t row, std::size_t column, std::string &text) {
        // Comparing the optional with row is false when there is no recommendation, so the last
        // cell then stays empty on every row.
        if (column < columns.size())
          columns[column].append(text, result.pairs[row], CellStyle::csv);
        else if (result.recommended == row)
          text += "yes";
      },
      out);
}
