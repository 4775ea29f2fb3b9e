// The map of the reach, from hand-made rows whose places in the view box are worked out by hand:
// the paths' coordinates and their north-up flip, the points left out below half a pixel, the
// scale bar's round length, extents of one point or one line, the colour bins and the lines
// beyond a limit, the worst named, escaped names, links to plots and rows, the cross-sections
// left off, and the map on the report page and the sweep page.
#include "planMap.h"
#include "reportFixtures.h"
#include "reportFormat.h"
#include "sweepPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using reportTest::occurrences;

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

SectionRow row(std::string name, std::vector<PlanPoint> plan, double deviation = 0.1,
               BeyondLimits beyond = 0) {
  SectionRow made;
  made.name = std::move(name);
  made.plan.points = std::move(plan);
  made.figures.points = 10;
  made.figures.survivors = 4;
  made.figures.maxDeviation = deviation;
  made.beyond = beyond;
  return made;
}

std::string mapOf(const std::vector<SectionRow> &rows, const AcceptanceLimits &limits = {},
                  const std::vector<MapLink> &links = {}) {
  std::string out;
  appendPlanMap(out, "Map", rows, limits, links);
  return out;
}

// The d attribute of the path whose title starts with `name`, or "".
std::string pathOf(std::string_view map, std::string_view name) {
  std::size_t title = map.find("<title>" + std::string(name) + ":");
  if (title == std::string_view::npos)
    return {};
  std::size_t start = map.rfind(" d=\"", title) + 4;
  return std::string(map.substr(start, map.find('"', start) - start));
}

// The class of the group that draws the named line.
std::string groupOf(std::string_view map, std::string_view name) {
  std::size_t title = map.find("<title>" + std::string(name) + ":");
  std::size_t start = map.rfind("<g class=\"xs ", title) + 13;
  return std::string(map.substr(start, map.find('"', start) - start));
}

std::string between(std::string_view text, std::string_view before, std::string_view after) {
  std::size_t start = text.find(before);
  if (start == std::string_view::npos)
    return {};
  start += before.size();
  return std::string(text.substr(start, text.find(after, start) - start));
}

AcceptanceLimits deviationLimit(double value) {
  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, value, "limit"};
  return limits;
}

// Across 1000 units and up 250: 0.92 pixels a unit fills the 920 of the drawing area's width
// (at most 480 tall), 230 tall from the margin's 20 down; north, y = 250, at the top.
TEST(PlanMap, LinesToScaleWithNorthUp) {
  std::string map =
      mapOf({row("A", {{0, 0}, {500, 250}, {1000, 0}}), row("B", {{0, 250}, {1000, 250}})});
  EXPECT_EQ(pathOf(map, "A"), "M20 250l460-230 460 230");
  EXPECT_EQ(pathOf(map, "B"), "M20 20l920 0");
  // 20 + 230 + the strip of 48 below.
  EXPECT_NE(map.find("viewBox=\"0 0 960.0 298.0\""), std::string::npos);
}

// At one pixel a unit, positions are rounded to a tenth; a point closer than half a pixel to
// the one kept before it is left out, but the last point takes the place of a kept one it is too
// close to; points that are not numbers are skipped.
TEST(PlanMap, PointsCloserThanHalfAPixelAreLeftOut) {
  std::string map = mapOf(
      {row("A", {{0, 0}, {0.3, 0}, {0.64, 0}, {notANumber, 0}, {100, 0}, {100.2, 0}, {100.43, 0}}),
       row("B", {{919.8, 0}, {920, 0}})});
  // One line across, 60 tall: y = 0 in its middle, at 20 + 30.
  EXPECT_EQ(pathOf(map, "A"), "M20 50l0.6 0 99.8 0");
  // A line shorter than half a pixel is a dot.
  EXPECT_EQ(pathOf(map, "B"), "M939.8 50h0");
}

TEST(PlanMap, RoundLengths) {
  struct Case {
    double most;
    double length;
  };
  for (Case c : {Case{1, 1}, Case{1.99, 1}, Case{2, 2}, Case{4.99, 2}, Case{5, 5}, Case{9.99, 5},
                 Case{10, 10}, Case{199.9, 100}, Case{200, 200}, Case{0.37, 0.2},
                 Case{0.001, 0.001}, Case{7e5, 5e5}})
    EXPECT_EQ(roundLength(c.most), c.length) << c.most;
}

// The bar is the longest round length within a fifth of the drawing area's width (184 pixels).
TEST(PlanMap, ScaleBar) {
  struct Case {
    double across;
    std::string pixels;
    std::string label;
  };
  // 1000 units: 0.92 a unit, 200 units are 184 pixels; 1234 units: 184 pixels are 246.8 units,
  // 200 of them 149.1 pixels; 0.8 units: 0.16 units, 0.1 of them 115 pixels.
  for (const Case &c :
       {Case{1000, "184.0", "200"}, Case{1234, "149.1", "200"}, Case{0.8, "115.0", "0.1"}}) {
    std::string map = mapOf({row("A", {{0, 0}, {c.across, 0}})});
    EXPECT_EQ(between(map, "<path class=\"scale\" d=\"M20.0 109.0v5h", "v-5"), c.pixels)
        << c.across;
    EXPECT_NE(map.find(">" + c.label + " (file units)</text>"), std::string::npos) << c.across;
  }
}

// One point, one line due east, one due north: nothing divides by a span of 0.
TEST(PlanMap, DegenerateExtents) {
  struct Case {
    std::vector<PlanPoint> plan;
    std::string path;
    std::string viewBox;
  };
  // One point: a unit spans the width, the point in the middle of a 60-pixel area. Due east: 92
  // pixels a unit. Due north over 100: 4.8 a unit fills the 480 of the height, centred across.
  for (const Case &c : {Case{{{5, 5}, {5, 5}}, "M480 50h0", "960.0 128.0"},
                        Case{{{0, 7}, {10, 7}}, "M20 50l920 0", "960.0 128.0"},
                        Case{{{3, 0}, {3, 100}}, "M480 500l0-480", "960.0 548.0"}}) {
    std::string map = mapOf({row("A", c.plan)});
    EXPECT_EQ(pathOf(map, "A"), c.path);
    EXPECT_NE(map.find("viewBox=\"0 0 " + c.viewBox + "\""), std::string::npos) << c.path;
    EXPECT_EQ(map.find("nan"), std::string::npos) << c.path;
    EXPECT_EQ(map.find("inf"), std::string::npos) << c.path;
  }
  // Spans no double holds.
  std::string map = mapOf({row("A", {{-1e308, 0}, {1e308, 0}})});
  EXPECT_NE(map.find("too large to be drawn"), std::string::npos);
  EXPECT_EQ(map.find("<svg"), std::string::npos);
}

TEST(PlanMap, ColourBins) {
  struct Case {
    std::vector<double> deviations; // of rows within the limits
    double limit;                   // none when not a number
    double step;
    std::size_t count;
    double top;
  };
  for (const Case &c :
       {Case{{0.1, 0.235}, notANumber, 0.05, 5, 0.235}, Case{{0.61}, notANumber, 0.2, 4, 0.61},
        Case{{12}, notANumber, 2, 6, 12}, Case{{0}, notANumber, 0.001, 1, 0.001},
        Case{{0.0004}, notANumber, 0.001, 1, 0.0004}, Case{{3}, 0.25, 0.05, 5, 0.25},
        Case{{0.1}, 1, 0.2, 5, 1}, Case{{0.1}, 0.33, 0.1, 4, 0.33}}) {
    std::vector<SectionRow> rows;
    for (double deviation : c.deviations)
      rows.push_back(row("A", {{0, 0}}, deviation));
    AcceptanceLimits limits = std::isnan(c.limit) ? AcceptanceLimits{} : deviationLimit(c.limit);
    DeviationBins bins = deviationBins(rows, limits);
    EXPECT_DOUBLE_EQ(bins.step, c.step) << c.deviations.back();
    EXPECT_EQ(bins.count, c.count) << c.deviations.back();
    EXPECT_DOUBLE_EQ(bins.top, c.top) << c.deviations.back();
  }
  // A row beyond a limit is drawn in the limit's colour and does not stretch the bins.
  std::vector<SectionRow> rows = {row("A", {{0, 0}}, 0.3), row("B", {{0, 0}}, 9, 2)};
  EXPECT_EQ(deviationBins(rows, {}).count, 6u);
  // A bin holds the deviations above its lower edge up to its upper one.
  DeviationBins bins{0.05, 5, 0.25};
  for (auto [deviation, bin] : {std::pair{0.0, 0u}, std::pair{0.05, 0u}, std::pair{0.0501, 1u},
                                std::pair{0.1, 1u}, std::pair{0.15, 2u}, std::pair{0.3, 4u}})
    EXPECT_EQ(binOf(bins, deviation), bin) << deviation;
}

// Five bins take the ramp's first, second, fourth, fifth and sixth colours; the key gives their
// ranges and how many lines each draws, the lines beyond a limit last and thick in the limit's
// colour.
TEST(PlanMap, ColoursKeyAndLinesBeyondALimit) {
  std::string map =
      mapOf({row("low", {{0, 0}, {10, 0}}, 0.02), row("mid", {{0, 1}, {10, 1}}, 0.12),
             row("top", {{0, 2}, {10, 2}}, 0.25), row("also", {{0, 3}, {10, 3}}, 0.24),
             row("bad", {{0, 4}, {10, 4}}, 0.3, 1), row("odd", {{0, 5}, {10, 5}}, notANumber),
             row("two", {{0, 6}, {10, 6}}, 0.4, 3)},
            deviationLimit(0.25));
  EXPECT_EQ(groupOf(map, "low"), "m0");
  EXPECT_EQ(groupOf(map, "mid"), "m3");
  EXPECT_EQ(groupOf(map, "top"), "m5");
  EXPECT_EQ(groupOf(map, "also"), "m5");
  EXPECT_EQ(groupOf(map, "bad"), "m-beyond");
  EXPECT_EQ(groupOf(map, "odd"), "m-none");
  EXPECT_GT(map.find("<g class=\"xs m-beyond\">"), map.find("<g class=\"xs m5\">"));
  EXPECT_NE(map.find("<title>bad: max deviation 0.300; points in 10, out 4; beyond the limit "
                     "on deviation</title>"),
            std::string::npos);
  EXPECT_NE(map.find("; beyond the limits on deviation, rise</title>"), std::string::npos);
  EXPECT_NE(map.find("<i class=\"m m0\"></i>0.000\u20130.050 (1)</span> <span><i class=\"m "
                     "m1\"></i>0.050\u20130.100 (0)</span> <span><i class=\"m m3\"></i>0.100"
                     "\u20130.150 (1)</span> <span><i class=\"m m4\"></i>0.150\u20130.200 (0)"
                     "</span> <span><i class=\"m m5\"></i>0.200\u20130.250 (2)</span> <span><i "
                     "class=\"m m-none\"></i>not a number (1)</span> <span><i class=\"m "
                     "m-beyond\"></i>beyond an acceptance limit (2)</span>"),
            std::string::npos);
  EXPECT_NE(planMapStyle.find("svg.map g.m-beyond { stroke-width: 3.5; }"), std::string::npos);
  EXPECT_NE(planMapStyle.find(".m-beyond { --c: var(--limit); }"), std::string::npos);
}

// Seven lines 100 apart northwards: those beyond a limit are named first, then the largest
// deviations, five in all; a line that strays by nothing is never named.
TEST(PlanMap, TheWorstAreNamed) {
  std::vector<SectionRow> rows;
  for (int i = 0; i < 7; ++i)
    rows.push_back(row("r" + std::to_string(i), {{0, 100.0 * i}, {100, 100.0 * i}}, 0.1 * i));
  rows[1].beyond = 1;
  std::string map = mapOf(rows);
  for (std::string_view name : {"r1", "r3", "r4", "r5", "r6"})
    EXPECT_EQ(occurrences(map, "class=\"name\">" + std::string(name) + "</text>"), 1u) << name;
  for (std::string_view name : {"r0", "r2"})
    EXPECT_EQ(occurrences(map, "class=\"name\">" + std::string(name) + "</text>"), 0u) << name;
  EXPECT_NE(map.find("the 5 worst are named"), std::string::npos);
}

TEST(PlanMap, NamesAreEscaped) {
  std::string hostile = "<script>alert(1)</script>\xff";
  std::string escaped;
  appendEscaped(escaped, hostile);
  std::string map = mapOf({row(hostile, {{0, 0}, {10, 0}}, 0.5)});
  EXPECT_EQ(escaped, "&lt;script&gt;alert(1)&lt;/script&gt;\xff");
  EXPECT_EQ(occurrences(map, "<title>" + escaped + ": "), 1u);
  EXPECT_EQ(occurrences(map, ">" + escaped + "</text>"), 1u);
  EXPECT_EQ(map.find("<script"), std::string::npos);
}

TEST(PlanMap, LinksLeadToPlotsOrRows) {
  std::vector<SectionRow> rows = {row("P", {{0, 0}, {10, 0}}), row("R", {{0, 1}, {10, 1}}),
                                  row("N", {{0, 2}, {10, 2}})};
  std::string map = mapOf(rows, {}, {MapLink::plot, MapLink::row, MapLink::none});
  EXPECT_NE(map.find("<a href=\"#xs-1\"><path d=\"" + pathOf(map, "P")), std::string::npos);
  EXPECT_NE(map.find("<a href=\"#row-2\"><path d=\"" + pathOf(map, "R")), std::string::npos);
  EXPECT_NE(map.find("\n<path d=\"" + pathOf(map, "N")), std::string::npos);
  EXPECT_NE(map.find("A line leads to the cross-section's plot"), std::string::npos);
  std::string plain = mapOf(rows);
  EXPECT_EQ(plain.find("<a "), std::string::npos);
  EXPECT_EQ(plain.find("A line leads"), std::string::npos);
}

TEST(PlanMap, CrossSectionsWithoutAPlaceAreLeftOff) {
  std::string map = mapOf(
      {row("A", {{0, 0}, {10, 0}}), row("B", {}), row("C", {{notANumber, 1}, {2, notANumber}})});
  EXPECT_EQ(occurrences(map, "<path d="), 1u);
  EXPECT_NE(map.find("2 cross-sections have no position in plan and are not on the map."),
            std::string::npos);
  EXPECT_NE(mapOf({row("A", {{0, 0}}), row("B", {})})
                .find("1 cross-section has no position in plan and is not on the map."),
            std::string::npos);
  EXPECT_EQ(mapOf({row("B", {})}), "");
  EXPECT_EQ(mapOf({}), "");
}

// On the report page a plotted cross-section's line leads to its plot, another's to its row of
// the table, which has the id the link names.
TEST(PlanMap, OnTheReportPage) {
  using namespace reportTest;
  ReportData data = collect(section(crossSection("flat", "0,0,1\n1,0,1\n2,0,1\n") +
                                    crossSection("bent", "0,5,1\n1,5,2\n2,5,1\n")),
                            noDistance, anySlope, 1);
  std::string html = page(data);
  EXPECT_EQ(occurrences(html, "<svg class=\"map\""), 1u);
  EXPECT_LT(html.find("<svg class=\"map\""), html.find("<svg class=\"plot\""));
  EXPECT_NE(html.find("<a href=\"#row-1\"><path"), std::string::npos);
  EXPECT_NE(html.find("<tr id=\"row-1\">"), std::string::npos);
  EXPECT_NE(html.find("<a href=\"#xs-2\"><path"), std::string::npos);
  EXPECT_NE(html.find("<figure class=\"xs\" id=\"xs-2\">"), std::string::npos);
}

// The sweep page maps the recommended pair's rows, without links; no map without that pair.
TEST(PlanMap, OnTheSweepPage) {
  SweepResult result;
  result.distances = {{1, "1"}};
  result.slopes = {{0.1, "0.1"}};
  PairFigures pair;
  pair.distance = result.distances[0];
  pair.slope = result.slopes[0];
  pair.pointsIn = 20;
  pair.pointsOut = 8;
  result.pairs = {pair};
  result.crossSections = 2;
  result.recommendedRows = {row("A", {{0, 0}, {10, 0}}), row("B", {{0, 5}, {10, 5}})};
  SweepRun run;
  run.inputName = "river.txt";
  run.limits = deviationLimit(0.25);
  auto pageOf = [&run](const SweepResult &sweep) {
    std::string html;
    LineWriter out(html);
    writeSweepPage(run, sweep, out);
    out.flush();
    return html;
  };
  std::string without = pageOf(result);
  EXPECT_EQ(without.find("<svg class=\"map\""), std::string::npos);
  result.recommended = 0;
  std::string html = pageOf(result);
  EXPECT_EQ(occurrences(html, "<svg class=\"map\""), 1u);
  EXPECT_EQ(occurrences(html, "<path d=\""), 2u);
  EXPECT_EQ(between(html, "<svg class=\"map\"", "</svg>").find("<a "), std::string::npos);
  result.recommendedRows.clear();
  EXPECT_EQ(pageOf(result).find("<svg class=\"map\""), std::string::npos);
}
} // namespace
