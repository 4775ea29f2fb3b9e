// Fuzz target for the report's tolerance sweep: arbitrary bytes are swept with two distances
// and two slopes chosen by the first bytes, and each pair's figures must equal, bit for bit,
// those of a report run with that pair over the same bytes, which the sweep reads as its program
// does, without thinning. Limits are set so that the count of cross-sections beyond them, and
// beyond each one, is compared as well, and a pair with none beyond them, which could be
// recommended, must give each row the figures of that run; half the inputs also fit every
// cross-section under a point limit, as --max-points does in both.
#include "filterLines.h"
#include "reportData.h"
#include "reportSummary.h"
#include "sameFigures.h"
#include "sweepAccumulator.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Tolerances worth trying: zero, tiny, typical and huge, as a sweep's lists hold them.
constexpr double tolerances[] = {0.0, 1e-300, 1e-6, 0.0005, 0.01, 0.1,  0.5,   1.0,
                                 2.0, 3.0,    10.0, 100.0,  1e6,  1e38, 1e300, 0.02};

double tolerance(std::uint8_t selector) {
  return tolerances[selector % std::size(tolerances)];
}

void check(bool condition) {
  if (!condition)
    std::abort();
}

// Runs the reader over `input` with an observer, the thinned lines thrown away; `thin` false
// only marks the vertices, as the sweep's program reads.
void readAll(std::string_view input, double distance, double slope, std::size_t maxPoints,
             SectionObserver &observer, bool thin = true) {
  LineReader in(input);
  LineWriter out = LineWriter::discarding();
  std::ostringstream diagnostics;
  filterLines(in, out, {VelDouble(distance, -1), VelDouble(slope, -1), maxPoints, thin},
              diagnostics, &observer);
}

// The rows the sweep makes for `pair` are `expected`, figure for figure.
void checkRows(const SweepAccumulator &sweep, std::size_t pair,
               const std::vector<SectionRow> &expected) {
  std::vector<SectionRow> rows(expected.size());
  sweep.fillRows(pair, rows);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    check(sameFigures(rows[r].figures, expected[r].figures));
    check(rows[r].removedToFit == expected[r].removedToFit && rows[r].beyond == expected[r].beyond);
  }
}

// 0 (no limit) or 2 to 9, from the bits of the first byte that choose no tolerance.
std::size_t pointLimit(std::uint8_t selector) {
  unsigned high = selector >> 4;
  return high < 8 ? 0 : 2 + (high - 8);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 4)
    return 0;
  std::vector<ToleranceValue> distances = {{tolerance(data[0]), "a"}, {tolerance(data[1]), "b"}};
  std::vector<ToleranceValue> slopes = {{tolerance(data[2]), "c"}, {tolerance(data[3]), "d"}};
  std::string_view input(reinterpret_cast<const char *>(data + 4), size - 4);
  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, 0.5, "0.5"};
  limits[LimitKind::rise] = {true, 0.1, "0.1"};
  std::size_t maxPoints = pointLimit(data[0]);
  if (maxPoints > 0)
    limits[LimitKind::points] = {true, static_cast<double>(maxPoints), "N"};

  SweepAccumulator sweep(distances, slopes, limits, maxPoints);
  SectionObserver sweepObserver;
  sweepObserver.crossSection = [&](const FinishedCrossSection &crossSection) {
    if (makesRow(crossSection))
      sweep.add(crossSection.points, crossSection.unreadableLines);
    return Reading::goOn;
  };
  readAll(input, 10.0, 0.0005, 0, sweepObserver, false);
  SweepResult result = sweep.result();

  for (std::size_t p = 0; p < result.pairs.size(); ++p) {
    const PairFigures &pair = result.pairs[p];
    ReportData report;
    report.worst.capacity = 0;
    report.limits = limits;
    SectionObserver observer = observeInto(report);
    readAll(input, pair.distance.value, pair.slope.value, maxPoints, observer);
    ReportSummary summary = summarize(report.rows);
    std::vector<double> deviations;
    double largestLowestChange = 0.0;
    std::array<std::size_t, limitCount> beyondByLimit{};
    for (const SectionRow &row : report.rows) {
      deviations.push_back(row.figures.maxDeviation);
      if (row.figures.lowestChange > largestLowestChange)
        largestLowestChange = row.figures.lowestChange;
      for (std::size_t k = 0; k < limitCount; ++k)
        beyondByLimit[k] += (row.beyond >> k) & 1u;
    }
    check(result.crossSections == report.rows.size());
    check(pair.pointsIn == summary.pointsIn);
    check(pair.pointsOut == summary.pointsOut);
    check(sameBits(pair.largestDeviation, summary.largestDeviation));
    check(sameBits(pair.p95Deviation, percentile95(deviations)));
    check(sameBits(pair.largestLowestChange, largestLowestChange));
    check(pair.beyondLimits == summary.beyondLimits);
    check(pair.beyondByLimit == beyondByLimit);
    if (pair.beyondLimits == 0)
      checkRows(sweep, p, report.rows);
  }
  return 0;
}
