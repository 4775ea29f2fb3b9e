// The tolerance sweep: every pair's figures equal those of a report run with that pair, on
// generated files pair by pair; the counts per limit; the recommendation and the closest pair
// with their ties; the percentile; the options; and the program's table, CSV and exit status on
// hand-worked files.
#include "commandLine.h"
#include "filterLines.h"
#include "reportFixtures.h"
#include "reportSummary.h"
#include "sameFigures.h"
#include "slopeFilter.h"
#include "slopeSweep.h"
#include "survivorFigures.h"
#include "sweepAccumulator.h"
#include "sweepRecommendation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

using namespace reportTest;

namespace {
// A file of cross-sections meant to reach every branch of both filters: runs of equal and close
// points, vertices from a cut line (also at the ends), flat and steep pieces, unreadable lines,
// cross-sections without points or without a name.
std::string generatedFile(unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::string text = "BEGIN CROSS-SECTIONS:\n";
  for (int c = 0; c < 40; ++c) {
    if (pick(0, 5) > 0)
      text += "CROSS-SECTION: C" + std::to_string(c) + "\n";
    int count = pick(0, 5) == 0 ? pick(0, 2) : pick(3, 60);
    std::vector<std::string> points;
    double x = 0.0;
    double z = 100.0;
    text += "SURFACE LINE:\n";
    for (int i = 0; i < count; ++i) {
      x += pick(0, 4) == 0 ? 0.0 : pick(1, 300) / 100.0;
      z += pick(0, 3) == 0 ? 0.0 : pick(-150, 150) / 100.0;
      std::ostringstream point;
      point.precision(10);
      point << x << "," << pick(0, 2) << "," << z << "\n";
      points.push_back(point.str());
      text += point.str();
      if (pick(0, 30) == 0)
        text += "not a point\n";
    }
    if (count > 0 && pick(0, 2) > 0) {
      text += "CUT LINE:\n";
      for (const std::string &point : points)
        if (pick(0, 6) == 0 || &point == &points.front())
          text += point.substr(0, point.rfind(',')) + "\n";
    }
    text += "END:\n";
  }
  return text + "END CROSS-SECTIONS:\n";
}

std::vector<ToleranceValue> tolerances(std::string_view list) {
  return *readToleranceList(list);
}

// The sweep of `input`, read as the program reads it: vertices marked, nothing thinned.
SweepAccumulator sweepOf(std::string_view input, std::string_view distances,
                         std::string_view slopes, const AcceptanceLimits &limits,
                         std::size_t maxPoints = 0) {
  SweepAccumulator sweep(tolerances(distances), tolerances(slopes), limits, maxPoints);
  SectionObserver observer;
  observer.crossSection = [&](const FinishedCrossSection &crossSection) {
    if (makesRow(crossSection))
      sweep.add(crossSection.points, crossSection.unreadableLines);
    return Reading::goOn;
  };
  LineReader in(input);
  LineWriter out = LineWriter::discarding();
  std::ostringstream diagnostics;
  ThinningRules rules{VelDouble(10.0, -1), VelDouble(0.0005, -1), 0, false};
  EXPECT_EQ(filterLines(in, out, rules, diagnostics, &observer), RunStatus::complete);
  return sweep;
}

void expectSameRows(std::span<const SectionRow> rows, std::span<const SectionRow> expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    // Equal as bits, as the sweep's rows must be to the rows of a run with their pair.
    EXPECT_TRUE(sameFigures(rows[r].figures, expected[r].figures));
    EXPECT_EQ(rows[r].removedToFit, expected[r].removedToFit);
    EXPECT_EQ(rows[r].beyond, expected[r].beyond);
  }
}

PairFigures pair(double distance, double slope, std::size_t pointsOut, std::size_t beyond) {
  PairFigures figures;
  figures.distance = {distance, "d"};
  figures.slope = {slope, "s"};
  figures.pointsIn = 100;
  figures.pointsOut = pointsOut;
  figures.beyondLimits = beyond;
  return figures;
}
} // namespace

// Without a point limit the limit on points is only checked; with one, every pair and every run
// is fitted under it, a small one reaching the vertices of many cross-sections. Under limits
// that no cross-section passes every pair could be recommended, and its rows are compared too.
TEST(Sweep, EveryPairAsARunWithThatPair) {
  // A tolerance given twice takes the path that repeats figures already worked out.
  const std::string distances = "0,0.5,0.5,1.5,4";
  const std::string slopes = "0,0.01,0.01,0.2,1";
  struct Case {
    unsigned seed;
    std::size_t maxPoints;
    bool loose; // limits that no cross-section passes
  };
  const Case cases[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {1, 4, false},
                        {2, 9, false}, {1, 0, true},  {4, 0, true},  {2, 9, true}};
  for (auto [seed, maxPoints, loose] : cases) {
    AcceptanceLimits limits;
    limits[LimitKind::deviation] = {true, loose ? 1e9 : 0.4, "0.4"};
    limits[LimitKind::rise] = {true, loose ? 1e9 : 0.2, "0.2"};
    limits[LimitKind::points] = {
        true, loose ? 1e9 : (maxPoints == 0 ? 20.0 : static_cast<double>(maxPoints)), "n"};
    std::string input = generatedFile(seed);
    SweepAccumulator sweep = sweepOf(input, distances, slopes, limits, maxPoints);
    SweepResult result = sweep.result();
    ASSERT_EQ(result.pairs.size(), 25u);
    for (std::size_t p = 0; p < result.pairs.size(); ++p) {
      const PairFigures &figures = result.pairs[p];
      SCOPED_TRACE("seed " + std::to_string(seed) + ", limit " + std::to_string(maxPoints) +
                   ", pair " + std::string(figures.distance.text) + " " +
                   std::string(figures.slope.text));
      ReportData single =
          collect(input, figures.distance.value, figures.slope.value, 0, limits, maxPoints);
      ReportSummary summary = summarize(single.rows);
      std::vector<double> deviations;
      double largestLowestChange = 0.0;
      for (const SectionRow &row : single.rows) {
        deviations.push_back(row.figures.maxDeviation);
        largestLowestChange = std::max(largestLowestChange, row.figures.lowestChange);
      }
      EXPECT_EQ(result.crossSections, single.rows.size());
      EXPECT_EQ(figures.pointsIn, summary.pointsIn);
      EXPECT_EQ(figures.pointsOut, summary.pointsOut);
      EXPECT_EQ(figures.largestDeviation, summary.largestDeviation);
      EXPECT_EQ(figures.p95Deviation, percentile95(deviations));
      EXPECT_EQ(figures.largestLowestChange, largestLowestChange);
      EXPECT_EQ(figures.beyondLimits, summary.beyondLimits);
      for (std::size_t k = 0; k < limitCount; ++k)
        EXPECT_EQ(figures.beyondByLimit[k],
                  static_cast<std::size_t>(
                      std::count_if(single.rows.begin(), single.rows.end(),
                                    [&](const SectionRow &row) { return (row.beyond >> k) & 1u; })))
            << limitName(static_cast<LimitKind>(k));
      // A pair that could be recommended gives each row the figures of the run.
      if (figures.beyondLimits > 0)
        continue;
      std::vector<SectionRow> rows(single.rows.size());
      sweep.fillRows(p, rows);
      expectSameRows(rows, single.rows);
    }
  }
}

// A profile of 80 points, 1 apart, level but for a bump of `first` at point 2 and one of
// `second` at point 60: gaps of 37 points and more that a larger deviation before them may spare.
std::vector<double> bumps(double first, double second) {
  std::vector<double> z(80, 10.0);
  z[2] += first;
  z[60] += second;
  return z;
}

std::vector<double> stepsOfOne(std::size_t n) {
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i)
    x[i] = static_cast<double>(i);
  return x;
}

// The sweep measures each pair from its survivors' places alone where no two points share a
// station; elsewhere, and with an elevation or station that is no finite number, it leaves the
// points to measureProfile, whose figures the survivors' must equal bit for bit. The survivors
// of several pairs are measured in turn, as the sweep measures them, reusing the gaps measured
// before.
TEST(Sweep, SurvivorFiguresAsMeasureProfile) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  using Survivors = std::vector<std::uint32_t>;
  struct Case {
    const char *what;
    std::vector<double> x;
    std::vector<double> z;
    std::vector<Survivors> pairs;
    bool gapsSuffice;
  };
  const Case cases[] = {
      {"gaps whose difference changes sign",
       {0, 1, 2, 3, 4, 5, 6},
       {0, 1, -1, 0.5, 2, 0, 3},
       {{0, 3, 6}, {0, 3, 4, 6}, {0, 6}, {0, 3, 6}},
       true},
      {"removed before the first and after the last survivor",
       {0, 1, 2.5, 3, 4, 7},
       {5, 4, 1, 2, 3, 7},
       {{2, 3}, {1, 3}, {2, 3}},
       true},
      {"one survivor", {0, 1, 2}, {1, 3, 2}, {{1}}, true},
      {"every point kept", {0, 1, 2}, {1, 3, 2}, {{0, 1, 2}}, true},
      {"equal deviations: the first", {0, 1, 2, 3, 4}, {0, 1, 0, 1, 0}, {{0, 2, 4}}, true},
      {"a long gap after a larger deviation",
       stepsOfOne(80),
       bumps(5, 1),
       {{0, 3, 79}, {0, 2, 79}, {0, 3, 40, 79}},
       true},
      {"a long gap after a smaller deviation",
       stepsOfOne(80),
       bumps(1, 5),
       {{0, 3, 79}, {0, 3, 60, 79}, {0, 3, 79}},
       true},
      {"a wall", {0, 1, 1, 2}, {0, 1, 3, 0}, {{0, 3}}, false},
      {"an endless elevation", {0, 1, 2}, {0, inf, 0}, {{0, 2}}, false},
      {"an endless station", {0, inf, 2}, {0, 1, 0}, {{0, 2}}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SurfaceSample> points;
    for (std::size_t i = 0; i < c.x.size(); ++i)
      points.push_back({c.x[i], 0.0, c.z[i], i == 1, false});
    std::vector<double> stations;
    computeStations(points, stations);
    MeasuredProfile profile;
    describeProfile(points, stations, profile);
    ASSERT_EQ(profile.gapsSuffice, c.gapsSuffice);
    if (!c.gapsSuffice)
      continue;
    for (std::size_t p = 0; p < c.pairs.size(); ++p) {
      SCOPED_TRACE("pair " + std::to_string(p));
      for (SurfaceSample &point : points)
        point.kept = false;
      for (std::uint32_t i : c.pairs[p])
        points[i].kept = true;
      for (bool area : {false, true}) {
        SectionRow row;
        SectionRow expected;
        row.figures = survivorFigures(profile, c.pairs[p], area);
        expected.figures = measureProfile(points, stations, area);
        expectSameRows({&row, 1}, {&expected, 1});
      }
    }
  }
}

// Each slope of a sweep keeps exactly the points the filter's slope filter keeps: on profiles
// with vertices, repeated points (zero runs), steps and walls, and elevations that are no finite
// number, for limits from none at all to everything.
TEST(Sweep, SlopeSweepKeepsWhatTheSlopeFilterKeeps) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double limits[] = {0.0005, 0.02, 0.3, 2.0, 0.0, -1.0, 1e300};
  std::mt19937 random(26);
  for (int profile = 0; profile < 300; ++profile) {
    std::size_t n = random() % 40;
    std::vector<ptIn3space> points(n);
    double x = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      auto kind = random() % 10;
      if (kind > 1 || i == 0)
        x += static_cast<double>(random() % 4) * 0.5; // a step of 0 repeats the station
      points[i].x = x;
      points[i].y = kind == 9 ? 0.25 : 0.0;
      points[i].z = kind == 0 && profile % 3 == 0 ? (random() % 2 == 0 ? nan : inf)
                    : kind == 1                   ? static_cast<double>(random() % 7)
                                                  : static_cast<double>(random() % 100) * 0.01;
      points[i].valid = 1;
      points[i].vertex = random() % 6 == 0 ? 1 : 0;
      points[i].lineStart = static_cast<std::uint32_t>(i);
    }
    SlopeSweep sweep;
    sweep.prepare(points);
    for (double limit : limits) {
      SCOPED_TRACE("profile " + std::to_string(profile) + ", limit " + std::to_string(limit));
      RWTIsvDlist<ptIn3space> list;
      for (const ptIn3space &point : points)
        list.append(point);
      if (!list.isEmpty())
        slopeFilter(list, VelDouble(limit, -1));
      std::vector<std::uint32_t> expected;
      list.forEach([&](const ptIn3space &point) { expected.push_back(point.lineStart); });
      std::vector<std::uint32_t> kept;
      sweep.thin(static_cast<double>(VelDouble(limit, -1)), kept);
      EXPECT_EQ(kept, expected);
    }
  }
}

TEST(Sweep, RecommendationAndClosestPair) {
  struct Case {
    const char *what;
    std::vector<PairFigures> pairs;
    bool limitsGiven;
    std::optional<std::size_t> recommended;
    std::optional<std::size_t> closest;
  };
  const Case cases[] = {
      {"no limits", {pair(1, 0.1, 10, 0)}, false, std::nullopt, 0},
      {"fewest points out within the limits",
       {pair(1, 0.1, 50, 0), pair(2, 0.1, 30, 0), pair(5, 0.1, 20, 3)},
       true,
       1,
       1},
      {"equal points out: the larger slope",
       {pair(5, 0.01, 30, 0), pair(1, 0.05, 30, 0), pair(2, 0.02, 30, 0)},
       true,
       1,
       1},
      {"equal points out and slope: the larger distance",
       {pair(1, 0.05, 30, 0), pair(5, 0.05, 30, 0), pair(2, 0.05, 30, 0)},
       true,
       1,
       1},
      // None within: the fewest beyond, though another removes more.
      {"every pair beyond", {pair(1, 0.1, 50, 1), pair(2, 0.1, 30, 2)}, true, std::nullopt, 0},
      {"equally many beyond: the fewest points out",
       {pair(1, 0.1, 50, 1), pair(2, 0.1, 30, 1), pair(5, 0.1, 20, 2)},
       true,
       std::nullopt,
       1},
      {"no pairs", {}, true, std::nullopt, std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(recommendPair(c.pairs, c.limitsGiven), c.recommended) << c.what;
    EXPECT_EQ(closestPair(c.pairs), c.closest) << c.what;
  }
}

// A bump of 1 over 10 and a flat line of three points, with the limits of the rows. Every pair
// keeps the flat line's ends alone (2 points, no deviation); the bump keeps 3 points with the
// pair (0, 0.1) and otherwise 2 with a deviation of 1 (see the program's case below). A
// cross-section beyond two limits counts once in all and once for each limit.
TEST(Sweep, CountsPerLimit) {
  std::string input = section(crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n") +
                              crossSection("Flat", "0,0,0\n5,0,0\n10,0,0\n"));
  struct Case {
    double maxPoints;
    std::size_t beyondFirst; // of the pair (0, 0.1)
    std::array<std::size_t, limitCount> byLimitFirst;
    std::size_t beyondOthers;
    std::array<std::size_t, limitCount> byLimitOthers;
  };
  const Case cases[] = {
      {2, 1, {0, 0, 1}, 1, {1, 0, 0}},
      {1, 2, {0, 0, 2}, 2, {1, 0, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.maxPoints);
    AcceptanceLimits limits;
    limits[LimitKind::deviation] = {true, 0.5, "0.5"};
    limits[LimitKind::points] = {true, c.maxPoints, "n"};
    SweepResult result = sweepOf(input, "0,6", "0.1,1", limits).result();
    ASSERT_EQ(result.pairs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(result.pairs[i].beyondLimits, i == 0 ? c.beyondFirst : c.beyondOthers) << i;
      EXPECT_EQ(result.pairs[i].beyondByLimit, i == 0 ? c.byLimitFirst : c.byLimitOthers) << i;
    }
  }
}

TEST(Sweep, Percentile95IsTheNearestRank) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> twenty;
  std::vector<double> twentyOne;
  for (int i = 20; i >= 1; --i)
    twenty.push_back(i);
  twentyOne = twenty;
  twentyOne.push_back(21);
  struct Case {
    std::vector<double> values;
    double p95;
  };
  // Ranks: ceil(0.95 * 20) = 19, ceil(0.95 * 21) = 20, ceil(0.95 * 2) = 2.
  const Case cases[] = {{{}, 0}, {{5}, 5}, {twenty, 19}, {twentyOne, 20}, {{3, 1}, 3}};
  for (Case c : cases)
    EXPECT_EQ(percentile95(c.values), c.p95);
  std::vector<double> withNan = {nan, 1};
  EXPECT_TRUE(std::isnan(percentile95(withNan))); // not a number counts as the largest
}

TEST(Sweep, Options) {
  std::ostringstream diagnostics;
  const char *defaults[] = {"rep", "--sweep", "--max-deviation", "0.25", "in", "out"};
  std::optional<ThinRequest> options = readCommandLine(defaults, ProgramKind::report, diagnostics);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->program, ProgramKind::sweep);
  ASSERT_EQ(options->distances.size(), 8u);
  ASSERT_EQ(options->slopes.size(), 7u);
  EXPECT_EQ(options->distances[1].text, "0.25");
  EXPECT_EQ(options->distances[1].value, 0.25);
  EXPECT_EQ(options->slopes[6].text, "0.05");

  const char *lists[] = {"rep", "--distances=1,2.5", "--sweep", "--slopes", "0.1", "in", "out"};
  options = readCommandLine(lists, ProgramKind::report, diagnostics);
  ASSERT_TRUE(options);
  ASSERT_EQ(options->distances.size(), 2u);
  EXPECT_EQ(options->distances[1].value, 2.5);
  ASSERT_EQ(options->slopes.size(), 1u);
  EXPECT_EQ(diagnostics.str(), "");

  const std::string usageLine = "USAGE: rep" + usage;
  struct Case {
    std::vector<const char *> args;
    std::string message;
  };
  const Case cases[] = {
      {{"rep", "--sweep", "--distances", "1,,2", "in", "out"},
       "The value of --distances must be a list of numbers.\n"},
      {{"rep", "--sweep", "--slopes=", "in", "out"},
       "The value of --slopes must be a list of numbers.\n"},
      {{"rep", "--sweep", "--slopes=-0.1", "in", "out"},
       "The value of --slopes must be a list of numbers.\n"},
      {{"rep", "--distances", "1", "in", "out"}, usageLine},
      {{"rep", "--sweep=1", "in", "out"}, usageLine},
  };
  for (const Case &c : cases) {
    std::ostringstream message;
    EXPECT_FALSE(readCommandLine(c.args, ProgramKind::report, message));
    EXPECT_EQ(message.str(), c.message);
  }
}

// A bump of 1 over 10 (see the pairs below) swept with distances 0 and 6 and slopes 0.1 and 1.
// Distance 0 removes nothing; 6 removes the middle point, 5.1 from the first. Slope 0.1 keeps
// the middle point, whose slope changes by 0.4; slope 1 removes it. So the pair (0, 0.1) keeps
// 3 points with no deviation, and every other pair 2 with a deviation of 1.
TEST_F(ReportProgram, SweepTableRecommendationAndExitStatus) {
  writeFile("in.txt", section(crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n")));
  struct Case {
    std::vector<std::string> limits;
    int status;
    std::string lastLine;
  };
  const Case cases[] = {
      {{}, 0, "Give --max-deviation, --max-rise or --max-points for a recommendation.\n"},
      {{"--max-deviation", "0.5"},
       0,
       "Recommended: distance 0, slope 0.1 (0.0% fewer points; every cross-section within the "
       "limits)\n"},
      // Three pairs keep 2 points: the larger slope, then the larger distance.
      {{"--max-deviation=1"},
       0,
       "Recommended: distance 6, slope 1 (33.3% fewer points; every cross-section within the "
       "limits)\n"},
      // The fit under 2 points takes the middle point that (0, 0.1) kept: every pair keeps 2
      // points and strays 1, one cross-section beyond with each; the larger slope, then the
      // larger distance.
      {{"--max-deviation", "0.5", "--max-points", "2"},
       2,
       "No pair keeps every cross-section within the limits. Closest: distance 6, slope 1 (33.3% "
       "fewer points; beyond --max-deviation in 1 cross-section).\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"rep", "--sweep", "--distances", "0,6", "--slopes=0.1,1"};
    args.insert(args.end(), c.limits.begin(), c.limits.end());
    args.insert(args.end(), {path("in.txt"), path("sweep.html")});
    Run result = run(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_TRUE(result.table.ends_with(c.lastLine)) << result.table;
  }

  Run result = run({"rep", "--sweep", "--distances", "0,6", "--slopes=0.1,1", "--max-rise", "0",
                    "--csv", path("sweep.csv"), path("in.txt"), path("sweep.html")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.table,
            "distance  slope  points out  reduction %  max deviation  p95 max deviation  max "
            "lowest change  beyond limits\n"
            "0         0.1             3          0.0          0.000              0.000      "
            "        0.000              0\n"
            "0         1               2         33.3          1.000              1.000      "
            "        0.000              0\n"
            "6         0.1             2         33.3          1.000              1.000      "
            "        0.000              0\n"
            "6         1               2         33.3          1.000              1.000      "
            "        0.000              0\n"
            "Recommended: distance 6, slope 1 (33.3% fewer points; every cross-section within the "
            "limits)\n");
  EXPECT_EQ(readFile(path("sweep.csv")),
            "distance,slope,points out,reduction %,max deviation,p95 max deviation,max lowest "
            "change,beyond limits,recommended\r\n"
            "0,0.1,3,0,0,0,0,0,\r\n"
            "0,1,2,33.333333333333336,1,1,0,0,\r\n"
            "6,0.1,2,33.333333333333336,1,1,0,0,\r\n"
            "6,1,2,33.333333333333336,1,1,0,0,yes\r\n");
  EXPECT_NE(readFile(path("sweep.html")).find("</html>"), std::string::npos);

  // A wall at 1.1 rises to 3 and falls back to 0.05. Both pairs stray 0.05, at the limit and so
  // within it; slope 3 keeps 5 of the 7 points, slope 0 keeps 6. With the CSV on standard
  // output the recommendation is its last column.
  writeFile("wall.txt", section(crossSection("WALL", "0, 0, 0\n1, 0, 0\n1.1, 0, 0\n1.1, 0, "
                                                     "3\n1.1, 0, 0.05\n2, 0, 0\n3, 0, 0\n")));
  Run wall = run({"rep", "--sweep", "--max-deviation", "0.05", "--distances", "0.5", "--slopes",
                  "0,3", "--csv", "-", path("wall.txt"), path("sweep.html")});
  EXPECT_EQ(wall.status, 0);
  EXPECT_EQ(wall.table, "distance,slope,points out,reduction %,max deviation,p95 max "
                        "deviation,max lowest change,beyond limits,recommended\r\n"
                        "0.5,0,6,14.285714285714286,0.05,0.05,0,0,\r\n"
                        "0.5,3,5,28.571428571428573,0.05,0.05,0,0,yes\r\n");
  EXPECT_NE(readFile(path("sweep.html")).find("<h2>Recommended: distance 0.5, slope 3</h2>"),
            std::string::npos);

  // The positional tolerances belong to a single run.
  Run withTolerances = run({"rep", "--sweep", path("in.txt"), path("sweep.html"), "2"});
  EXPECT_EQ(withTolerances.status, 1);
  EXPECT_EQ(withTolerances.diagnostics, "USAGE: rep" + usage);
}
