// The thinning report: the figures of small cross-sections worked out by hand (stations,
// deviations, areas with and without a sign change, the lowest point), names and row counting,
// the bounded choice of plots, the text table, the page and its escaping, and the program's
// argument checks; and the report collected on the filter's chunks.
#include "chunkedFilter.h"
#include "csvTable.h"
#include "pageParts.h"
#include "planMap.h"
#include "plotData.h"
#include "plotKeyStyle.h"
#include "pointRecords.h"
#include "profileFigures.h"
#include "reportData.h"
#include "reportFixtures.h"
#include "reportFormat.h"
#include "reportObservers.h"
#include "svgPlot.h"
#include "textTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace reportTest;

namespace {
constexpr double near = 1e-9;
} // namespace

// Each row: one cross-section through the whole filter, and its figures worked out by hand.
TEST(ReportFigures, HandWorkedCrossSections) {
  struct Case {
    const char *what;
    const char *surface; // the lines after SURFACE LINE:
    const char *cut;     // the lines after CUT LINE:, or none
    std::size_t in, out, vertices;
    double deviation, station, area, lowestChange;
  };
  const Case cases[] = {
      // A straight grade of 1 in 2 thinned to its ends: the ends' line is the grade itself.
      {"straight grade", "0,0,100\n2,0,101\n4,0,102\n6,0,103\n8,0,104\n10,0,105\n", nullptr, 6, 2,
       0, 0.0, 0.0, 0.0, 0.0},
      // One point 1 above the middle of a 10 run: deviation 1, a triangle 10 wide and 1 high.
      {"bump removed", "0,0,0\n5,0,1\n10,0,0\n", nullptr, 3, 2, 0, 1.0, 5.0, 5.0, 0.0},
      // The same point as a vertex stays: nothing strays.
      {"bump kept as vertex", "0,0,0\n5,0,1\n10,0,0\n", "0,0\n5,0\n10,0\n", 3, 3, 3, 0.0, 0.0, 0.0,
       0.0},
      // A dip of 1: the bottom of the cross-section rises by 1 when it goes.
      {"dip removed", "0,0,0\n5,0,-1\n10,0,0\n", nullptr, 3, 2, 0, 1.0, 5.0, 5.0, 1.0},
      // Stations run along the line in plan: a 3-4-5 step and a 6-8-10 step make 15; the
      // middle point, 3 above the chord, sits at a third of it: a triangle of 15 by 3.
      {"stations in plan", "0,0,0\n3,4,3\n9,12,0\n", nullptr, 3, 2, 0, 3.0, 5.0, 22.5, 0.0},
      // The difference is 0, 3, -1, 0 at stations 0, 4, 8, 12: triangles of 6 and 2 at the
      // ends, and between 4 and 8 it crosses zero at 7: 4.5 + 0.5. Without the split the
      // middle piece would count 8.
      {"sign change", "0,0,0\n4,0,3\n8,0,-1\n12,0,0\n", nullptr, 4, 2, 0, 3.0, 4.0, 13.0, 1.0},
      // A symmetric crossing: 1 + (0.5 + 0.5) + 1.
      {"symmetric crossing", "0,0,0\n2,0,1\n4,0,-1\n6,0,0\n", nullptr, 4, 2, 0, 1.0, 2.0, 3.0, 1.0},
      // An unreadable line is written back: it counts in and out, and takes no part.
      {"unreadable line", "0,0,1\nnot a point\n10,0,1\n", nullptr, 3, 3, 0, 0.0, 0.0, 0.0, 0.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = std::string("CROSS-SECTION: X\nSURFACE LINE:\n") + c.surface;
    if (c.cut != nullptr)
      text += std::string("CUT LINE:\n") + c.cut;
    text += "END:\n";
    ReportData data = collect(section(text), noDistance, anySlope);
    ASSERT_EQ(data.rows.size(), 1u);
    const SectionRow &row = data.rows[0];
    EXPECT_EQ(pointsIn(row), c.in);
    EXPECT_EQ(pointsOut(row), c.out);
    EXPECT_EQ(row.figures.verticesKept, c.vertices);
    EXPECT_NEAR(row.figures.maxDeviation, c.deviation, near);
    if (c.deviation > 0.0) {
      EXPECT_NEAR(row.figures.maxDeviationStation, c.station, near);
    }
    EXPECT_NEAR(row.figures.area, c.area, near);
    EXPECT_NEAR(row.figures.lowestChange, c.lowestChange, near);
  }
}

// Survivor patterns that the filters rarely make, set by hand.
TEST(ReportFigures, ProfileEdges) {
  struct Case {
    const char *what;
    std::vector<SurfaceSample> points;
    double deviation, station, thinnedZ, area, lowestChange;
  };
  const Case cases[] = {
      // Before the first survivor the profile is held level at its elevation: the first point
      // is 4 above it, and the difference falls to 0 over 2.
      {"level before the first survivor",
       {{0, 0, 5, false, false}, {2, 0, 1, true, true}, {4, 0, 3, false, true}},
       4.0,
       0.0,
       1.0,
       4.0,
       0.0},
      // ... and after the last: 2 below it, over 4; the lowest point, 0, is gone and the
      // lowest survivor is 1.
      {"level after the last survivor",
       {{0, 0, 1, false, true}, {4, 0, 2, false, true}, {8, 0, 0, false, false}},
       2.0,
       8.0,
       2.0,
       4.0,
       1.0},
      // Two survivors on one station make a vertical piece from 0 to 2: a point at 4 there
      // is 2 from its top, a point at 1 lies on it; pieces of no width have no area.
      {"vertical piece",
       {{0, 0, 0, false, true},
        {1, 0, 0, false, true},
        {1, 0, 4, false, false},
        {1, 0, 1, false, false},
        {1, 0, 2, false, true},
        {3, 0, 2, false, true}},
       2.0,
       1.0,
       2.0,
       0.0,
       0.0},
      // A wall from 0.05 to 3 at station 1.1: the removed point at 0 there comes before the
      // wall's survivors in the file, yet lies 0.05 below the wall. The area follows the file:
      // the profile rises from 0 to 3 over 1 to 1.1 where the ground stays at 0.
      {"wall after the removed point",
       {{0, 0, 0, false, true},
        {1, 0, 0, false, true},
        {1.1, 0, 0, false, false},
        {1.1, 0, 3, false, true},
        {1.1, 0, 0.05, false, true},
        {2, 0, 0, false, true},
        {3, 0, 0, false, true}},
       0.05,
       1.1,
       0.05,
       0.15,
       0.0},
      // A removed point on a wall from 0 to 3 deviates by nothing; the ground rising to it from
      // station 0 while the profile stays at 0 makes an area of 1.
      {"on the wall",
       {{0, 0, 0, false, true},
        {1, 0, 2, false, false},
        {1, 0, 0, false, true},
        {1, 0, 3, false, true},
        {2, 0, 3, false, true}},
       0.0,
       0.0,
       0.0,
       1.0,
       0.0},
      // Survivors from high to low, the removed point after them, 1 below the wall's foot.
      {"wall before the removed point",
       {{0, 0, 3, false, true},
        {1, 0, 3, false, true},
        {1, 0, 0, false, true},
        {1, 0, -1, false, false},
        {2, 0, 0, false, true}},
       1.0,
       1.0,
       0.0,
       0.5,
       1.0},
      // Walls at the first and at the last station.
      {"wall at the first station",
       {{0, 0, 0, false, false},
        {0, 0, 5, false, true},
        {0, 0, 2, false, true},
        {3, 0, 2, false, true}},
       2.0,
       0.0,
       2.0,
       0.0,
       2.0},
      {"wall at the last station",
       {{0, 0, 0, false, true},
        {4, 0, 8, false, false},
        {4, 0, 0, false, true},
        {4, 0, 6, false, true}},
       2.0,
       4.0,
       6.0,
       16.0,
       0.0},
      // Without survivors nothing is measured.
      {"no survivor", {{0, 0, 1, false, false}, {5, 0, 3, false, false}}, 0.0, 0.0, 0.0, 0.0, 0.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> stations;
    computeStations(c.points, stations);
    std::vector<double> deviations;
    ProfileFigures figures = measureProfile(c.points, stations, true, &deviations);
    EXPECT_NEAR(figures.maxDeviation, c.deviation, near);
    // Each point's deviation, survivors' 0 included, leads to the same largest one.
    ASSERT_EQ(deviations.size(), c.points.size());
    EXPECT_EQ(*std::max_element(deviations.begin(), deviations.end()), figures.maxDeviation);
    EXPECT_NEAR(figures.maxDeviationStation, c.station, near);
    if (c.deviation > 0.0) {
      EXPECT_NEAR(figures.maxDeviationThinnedZ, c.thinnedZ, near);
    }
    EXPECT_NEAR(figures.area, c.area, near);
    EXPECT_NEAR(figures.lowestChange, c.lowestChange, near);
  }
}

TEST(ReportFigures, StationsAreCumulativePlanDistance) {
  std::vector<SurfaceSample> points = {{10, 20, 0, false, true},
                                       {13, 24, 9, false, true},
                                       {13, 24, 1, false, true},
                                       {7, 16, 5, false, true}};
  std::vector<double> stations;
  computeStations(points, stations);
  ASSERT_EQ(stations.size(), 4u);
  EXPECT_DOUBLE_EQ(stations[0], 0.0);
  EXPECT_DOUBLE_EQ(stations[1], 5.0);  // z plays no part
  EXPECT_DOUBLE_EQ(stations[2], 5.0);  // the same plan point
  EXPECT_DOUBLE_EQ(stations[3], 15.0); // back along the line counts too
}

TEST(ReportNames, NameLines) {
  struct Case {
    const char *line;
    std::string name;
  };
  const Case cases[] = {
      {"  CROSS-SECTION: VZ-1040", "VZ-1040"},
      {"CROSS-SECTION:\t  A B \t\r", "A B"},
      {"Cross - Section : a:b", "a:b"},
      {"CROSS-SECTION:", ""},
      {"CROSS-SECTION: x\x01y", "x?y"},
      {"CROSS-SECTION: \xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"CROSS-SECTION: wave \xf0\x9f\x8c\x8a", "wave \xf0\x9f\x8c\x8a"},
      // Each byte that is not part of a valid UTF-8 character shows as U+FFFD: a stray byte,
      // an overlong '/', a surrogate, a character cut short, one beyond U+10FFFF.
      {"CROSS-SECTION: a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},
      {"CROSS-SECTION: \xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"CROSS-SECTION: \xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"CROSS-SECTION: x\xe2\x82", "x\xef\xbf\xbd\xef\xbf\xbd"},
      {"CROSS-SECTION: \xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      // Direction controls (U+202E, U+2066, U+2069) and a C1 control show as '?'.
      {"CROSS-SECTION: 1\xe2\x80\xae"
       "2\xe2\x81\xa6"
       "3\xe2\x81\xa9",
       "1?2?3?"},
      {"CROSS-SECTION: a\xc2\x85"
       "b",
       "a?b"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(crossSectionName(c.line), c.name) << c.line;

  // A long name is cut at a character boundary: 119 bytes and a two-byte character would
  // pass the limit, so the character goes.
  std::string longName = std::string(119, 'a') + "\xc3\xa9" + "tail";
  EXPECT_EQ(crossSectionName("CROSS-SECTION: " + longName), std::string(119, 'a') + "...");
}

TEST(ReportNames, RowsAndOrdinals) {
  std::string input = section("CROSS-SECTION: First\nSURFACE LINE:\n0,0,0\n10,0,0\nEND:\n"
                              "CROSS-SECTION:\nSURFACE LINE:\n0,0,0\n10,0,0\nEND:\n"
                              // No name line at all, and no END: finished by the section end.
                              "SURFACE LINE:\n0,0,0\n10,0,0\n"
                              "END CROSS-SECTIONS:\n"
                              "BEGIN CROSS-SECTIONS:\n"
                              // A cut line only: a row without points.
                              "CROSS-SECTION: Cut only\nCUT LINE:\n0,0\n5,0\nEND:\n"
                              // An END line that closes nothing makes no row.
                              "END:\n"
                              // A second name line before END: the first one names it.
                              "CROSS-SECTION: Open\nSURFACE LINE:\n0,0,0\n10,0,0\n"
                              "CROSS-SECTION: Again\nEND:\n");
  ReportData data = collect(input, noDistance, anySlope);
  std::vector<std::string> names;
  for (const SectionRow &row : data.rows)
    names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "2", "3", "Cut only", "Open"}));
  EXPECT_EQ(data.rows[3].figures.points, 0u);
  EXPECT_EQ(pointsIn(data.rows[3]), 0u);
  EXPECT_EQ(data.rows[4].figures.points, 2u);
}

TEST(ReportNames, NameWithoutSurfaceLineStaysInItsSection) {
  // A has a cut line only and no END line; its section closes, and the unnamed cross-section of
  // the next section is the first row.
  std::string input = "BEGIN CROSS-SECTIONS:\n"
                      "CROSS-SECTION: A\n"
                      "CUT LINE:\n"
                      "1.0, 2.0\n"
                      "END CROSS-SECTIONS:\n"
                      "BEGIN CROSS-SECTIONS:\n"
                      "SURFACE LINE:\n"
                      "0,0,0\n"
                      "5,0,1\n"
                      "10,0,0\n"
                      "END:\n"
                      "END CROSS-SECTIONS:\n";
  ReportData data = collect(input, noDistance, anySlope);
  ASSERT_EQ(data.rows.size(), 1u);
  EXPECT_EQ(data.rows[0].name, "1");
}

TEST(ReportPlots, WorstFirstWithinCapacity) {
  WorstPlots worst;
  worst.capacity = 3;
  const double deviations[] = {1.0, 5.0, 3.0, 5.0, 0.0, 4.0, -1.0};
  for (std::size_t row = 0; row < std::size(deviations); ++row) {
    if (!isAmongWorst(worst, false, deviations[row], row))
      continue;
    SectionPlot plot;
    plot.row = row;
    plot.severity = deviations[row];
    addToWorst(worst, plot);
  }
  std::vector<SectionPlot> kept = worstFirst(worst);
  std::vector<std::size_t> rows;
  for (const SectionPlot &plot : kept)
    rows.push_back(plot.row);
  // 5 (row 1) before the equal 5 of row 3, then 4.
  EXPECT_EQ(rows, (std::vector<std::size_t>{1, 3, 5}));
  EXPECT_EQ(plotSeverity(std::nan("")), -1.0);
}

TEST(ReportPlots, LongCrossSectionsAreDrawnBounded) {
  // 10 001 points on a saw tooth with one deep point; every third survives, and the vertices
  // (every thousandth).
  std::vector<SurfaceSample> points;
  for (int i = 0; i <= 10000; ++i)
    points.push_back({static_cast<double>(i), 0.0, (i % 2) == 0 ? 0.0 : 1.0, i % 1000 == 0,
                      i % 3 == 0 || i % 1000 == 0});
  points[4321].z = -50.0;
  std::vector<double> stations;
  computeStations(points, stations);
  std::vector<double> deviations;
  ProfileFigures figures = measureProfile(points, stations, true, &deviations);
  SectionPlot plot;
  fillPlot(points, stations, deviations, figures, plot);
  EXPECT_LE(plot.markers.size(), maxMarkers);
  EXPECT_EQ(plot.bars.size(), maxBars);
  EXPECT_LE(plot.profile.size(), maxProfile);
  EXPECT_EQ(plot.vertices.size(), 11u); // few enough to keep them all
  EXPECT_EQ(plot.zMin, -50.0);
  EXPECT_EQ(plot.zMax, 1.0);
  // The extremes stay among the markers, and both ends of the profile are drawn.
  bool deepDrawn = false;
  for (const PlotPoint &marker : plot.markers)
    deepDrawn = deepDrawn || (marker.station == 4321.0 && marker.z == -50.0);
  EXPECT_TRUE(deepDrawn);
  ASSERT_FALSE(plot.profile.empty());
  EXPECT_EQ(plot.profile.front().station, 0.0);
  EXPECT_EQ(plot.profile.back().station, 10000.0);
}

TEST(ReportFormat, Numbers) {
  struct Case {
    double value;
    int decimals;
    const char *text;
  };
  const Case cases[] = {{1.0, 3, "1.000"},
                        {-0.0004, 3, "0.000"},
                        {-0.0006, 3, "-0.001"},
                        {2.25, 1, "2.2"},
                        {1e20, 0, "100000000000000000000"},
                        {1e300, 3, nullptr},
                        {std::nan(""), 3, "nan"}};
  for (const Case &c : cases) {
    std::string text;
    appendFixed(text, c.value, c.decimals);
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_EQ(text.size(), 301u + 4u) << "every digit of a large value";
    }
  }
  std::string reduction;
  appendReduction(reduction, 12, 7);
  reduction += ' ';
  appendReduction(reduction, 0, 0);
  EXPECT_EQ(reduction, "41.7 0.0");
}

TEST(ReportTable, AlignedRowsAndSummary) {
  ReportData data =
      collect(section("CROSS-SECTION: Bump\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"
                      "CROSS-SECTION:\nSURFACE LINE:\n0,0,100\n2,0,101\n4,0,102\n6,0,103\n"
                      "8,0,104\n10,0,105\nEND:\n"
                      "CROSS-SECTION: \xc3\x89tang\nSURFACE LINE:\n0,0,1\nnot a point\n"
                      "10,0,1\nEND:\n"),
              noDistance, anySlope);
  std::string text;
  LineWriter out(text);
  writeTable(data.rows, ReportRun{}, out);
  out.flush();
  // Columns as wide as their headers, but the area column, which "5.000" widens to 5; the
  // accented name is 5 characters wide in 6 bytes.
  EXPECT_EQ(text,
            "cross-section  points in  points out  reduction %  vertices kept  max deviation  "
            " area  lowest change\n"
            "Bump                   3           2         33.3              0          1.000  "
            "5.000          0.000\n"
            "2                      6           2         66.7              0          0.000  "
            "0.000          0.000\n"
            "\xc3\x89tang                  3           3          0.0              0          "
            "0.000  0.000          0.000\n"
            "3 cross-sections: 12 points in, 7 out, 41.7% fewer; largest deviation 1.000 in Bump "
            "at station 5.000\n");

  std::string empty;
  LineWriter emptyOut(empty);
  writeTable({}, ReportRun{}, emptyOut);
  emptyOut.flush();
  EXPECT_EQ(empty, "No cross-sections.\n");
}

TEST(ReportPage, EscapesEveryTextFromTheFile) {
  ReportData data =
      collect(section("CROSS-SECTION: <b>&\"x'</b>\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"),
              noDistance, anySlope);
  std::string html = page(data, "a<b>&.txt");
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("a<b"), std::string::npos);
  // In the plot's heading, its label, the summary, the table, and the map's line and label.
  EXPECT_EQ(occurrences(html, "&lt;b&gt;&amp;&quot;x&#39;&lt;/b&gt;"), 6u);
  EXPECT_EQ(occurrences(html, "a&lt;b&gt;&amp;.txt"), 2u); // title and run line
}

TEST(ReportPage, PlotsSummaryAndNotes) {
  std::string crossSections;
  // Three bumps of heights 1, 3 and 2, and a cross-section with a cut line only.
  for (const char *height : {"1", "3", "2"})
    crossSections += std::string("CROSS-SECTION: H") + height + "\nSURFACE LINE:\n0,0,0\n5,0," +
                     height + "\n10,0,0\nEND:\n";
  crossSections += "CROSS-SECTION: Empty\nCUT LINE:\n0,0\nEND:\n";

  std::string all = page(collect(section(crossSections), noDistance, anySlope));
  EXPECT_EQ(occurrences(all, "<svg class=\"plot\""), 3u);
  EXPECT_LT(all.find("#3</span> H1"), std::string::npos);
  EXPECT_LT(all.find("#1</span> H3"), all.find("#2</span> H2")); // worst first
  EXPECT_LT(all.find("#2</span> H2"), all.find("#3</span> H1"));
  EXPECT_NE(all.find("every cross-section with surface points"), std::string::npos);
  EXPECT_NE(all.find("1 cross-section has no surface points"), std::string::npos);
  // Summary: 9 points in, 6 out; the largest deviation is 3, area 15 + 10 + 5.
  EXPECT_NE(all.find("<dt>Points in</dt><dd>9</dd>"), std::string::npos);
  EXPECT_NE(all.find("<dt>Points out</dt><dd>6</dd>"), std::string::npos);
  EXPECT_NE(all.find("<dd>33.3 %</dd>"), std::string::npos);
  EXPECT_NE(all.find("<dd>3.000<small>in <a href=\"#xs-2\">H3</a> at station 5.000"),
            std::string::npos);
  EXPECT_NE(all.find("<dd>30.000<small>"), std::string::npos);

  std::string two = page(collect(section(crossSections), noDistance, anySlope, 2));
  EXPECT_EQ(occurrences(two, "<svg class=\"plot\""), 2u);
  EXPECT_EQ(two.find("#3</span> H1"), std::string::npos);
  EXPECT_NE(two.find("the 2 cross-sections with the largest deviations, worst first; 1 more "
                     "is not plotted"),
            std::string::npos);
  EXPECT_EQ(occurrences(two, "<td class=\"text\">H1</td>"), 1u); // in the table, without a link
}

// The page's table adds the station of the largest deviation to the text table's columns, and
// aligns the headers of the text columns like their cells; the plot's key names only the marks
// it draws.
TEST(ReportPage, TableColumnsAndKey) {
  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, 0.5, "0.5"};
  std::string html = page(collect(section("CROSS-SECTION: Bump\nSURFACE LINE:\n0,0,0\n2,0,0.5\n"
                                          "5,0,1\n10,0,0\nEND:\n"),
                                  noDistance, anySlope, 200, limits));
  EXPECT_NE(html.find("<th class=\"text\">cross-section</th><th>points in</th><th>points "
                      "out</th><th>reduction %</th><th>vertices kept</th><th>max "
                      "deviation</th><th>station of max deviation</th><th>area</th><th>lowest "
                      "change</th><th class=\"text\">beyond limits</th>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>1.000</td><td>5.000</td><td>5.250</td><td>0.000</td><td "
                      "class=\"text\">deviation</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<dt>Cross-sections whose lowest point rose</dt><dd>0<small>"),
            std::string::npos);
  EXPECT_NE(html.find("</i>removed point</span>"), std::string::npos);
  EXPECT_NE(html.find("</i>deviation limit</span>"), std::string::npos);
  EXPECT_EQ(html.find("class=\"drawn\""), std::string::npos); // every point drawn

  std::string dense;
  for (int i = 0; i < 2000; ++i)
    dense += std::to_string(i) + ",0," + std::to_string(i % 2) + "\n";
  html = page(collect(section(crossSection("Dense", dense)), noDistance, anySlope));
  EXPECT_EQ(html.find("</i>removed point</span>"), std::string::npos);
  EXPECT_EQ(html.find("</i>deviation limit</span>"), std::string::npos);
  EXPECT_NE(html.find(" removed points are the bars of the strip below it.</p>"),
            std::string::npos);
}

// The page's style sheet takes the plot's colours, key and style and the map's rules in their
// places, once each, without the comments the .css files open with or the lines naming them.
TEST(ReportPage, StyleHoldsEachSheetOnce) {
  std::string html = page(collect(section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\n"
                                          "END:\n"),
                                  noDistance, anySlope));
  std::string_view style = styleOf(html);
  std::size_t previous = 0;
  for (std::string_view sheet : {plotColours, plotKeyStyle, plotStyle, planMapStyle}) {
    std::string_view rules = sheetRules(sheet);
    EXPECT_FALSE(rules.starts_with("/*"));
    EXPECT_EQ(occurrences(style, rules), 1u) << rules.substr(0, 40);
    EXPECT_GT(style.find(rules), previous);
    previous = style.find(rules);
  }
  EXPECT_EQ(style.find("/*"), std::string_view::npos);
  EXPECT_TRUE(style.starts_with("\n:root {"));
}

TEST(ReportPage, NoCrossSections) {
  std::string html = page(collect("just text\nno section here\n", noDistance, anySlope));
  EXPECT_NE(html.find("No cross-sections were found in this file."), std::string::npos);
  EXPECT_EQ(html.find("<svg"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}

TEST_F(ReportProgram, ArgumentChecksAndMessages) {
  writeFile("in.txt", section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"));
  std::string in = path("in.txt");
  std::string html = path("out.html");
  std::string dir = dir_.path();
  struct Case {
    std::vector<std::string> args;
    std::string diagnostics;
  };
  const Case cases[] = {
      {{"./rep"}, "USAGE: ./rep" + usage},
      {{"rep", in, html, "1", "2", "3"}, "USAGE: rep" + usage},
      {{"rep", path("missing"), html}, "Cannot open " + path("missing") + " for input.\n"},
      {{"rep", dir, html}, "Cannot open " + dir + " for input.\n"},
      {{"rep", in, in}, "Cannot open " + in + " for output: it is the input file.\n"},
      {{"rep", in, path("no/dir.html")}, "Cannot open " + path("no/dir.html") + " for output.\n"},
      {{"rep", in, html, "1e5"}, "Distance tolerance must be a number.\n"},
      {{"rep", in, html, "x", "y"}, "Distance tolerance must be a number.\n"},
      {{"rep", in, html, "1", "--5"}, "Slope tolerance must be a number.\n"},
  };
  for (const Case &c : cases) {
    Run result = run(c.args);
    EXPECT_EQ(result.status, 1) << c.diagnostics;
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.table, "");
  }
  EXPECT_EQ(readFile(in).substr(0, 22), "BEGIN CROSS-SECTIONS:\n"); // never truncated
}

TEST_F(ReportProgram, WritesTableAndPage) {
  writeFile("in.txt", section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"));
  Run result = run({"rep", path("in.txt"), path("out.html"), " 0 ", "100"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.diagnostics, "");
  EXPECT_NE(result.table.find("1 cross-section: 3 points in, 2 out, 33.3% fewer; largest "
                              "deviation 1.000 in A at station 5.000\n"),
            std::string::npos);
  std::string html = readFile(path("out.html"));
  EXPECT_EQ(occurrences(html, "<svg class=\"plot\""), 1u);
  EXPECT_NE(html.find("distance tolerance 0 and slope tolerance 100."), std::string::npos);

  // The defaults remove the bump too: the middle point is 5.1 from the first, closer than 10.
  Run defaults = run({"rep", path("in.txt"), path("out.html")});
  EXPECT_EQ(defaults.status, 0);
  EXPECT_NE(defaults.table.find("3 points in, 2 out"), std::string::npos);
  EXPECT_NE(readFile(path("out.html")).find("distance tolerance 10.0 and slope tolerance 0.0005"),
            std::string::npos);
}

TEST_F(ReportProgram, FileWithoutCrossSections) {
  writeFile("in.txt", "PROJECT: nothing to thin\n");
  Run result = run({"rep", path("in.txt"), path("out.html")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.table, "No cross-sections.\n");
  EXPECT_NE(readFile(path("out.html")).find("No cross-sections were found"), std::string::npos);
}

TEST_F(ReportProgram, DashIsStandardInputAndOutput) {
  std::string input = section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n");
  writeFile("stdin.txt", input);
  writeFile("in.txt", input);
  Run fromStandardInput = run({"rep", "-", path("out.html")});
  EXPECT_EQ(fromStandardInput.status, 0);
  EXPECT_EQ(fromStandardInput.diagnostics, "");
  EXPECT_NE(fromStandardInput.table.find("1 cross-section: 3 points in, 2 out"), std::string::npos);
  std::string page = readFile(path("out.html"));
  EXPECT_NE(page.find("<svg"), std::string::npos);

  // The page on standard output takes the table's place there.
  Run toStandardOutput = run({"rep", path("in.txt"), "-"});
  EXPECT_EQ(toStandardOutput.status, 0);
  EXPECT_EQ(toStandardOutput.diagnostics, "");
  EXPECT_EQ(toStandardOutput.table.substr(0, 15), "<!DOCTYPE html>");
  EXPECT_EQ(toStandardOutput.table.find("points in, 2 out"), std::string::npos);
  EXPECT_EQ(toStandardOutput.table.substr(toStandardOutput.table.size() - 8), "</html>\n");

  Run sameFile = run({"rep", "-", path("stdin.txt")});
  EXPECT_EQ(sameFile.status, 1);
  EXPECT_EQ(sameFile.diagnostics,
            "Cannot open " + path("stdin.txt") + " for output: it is the input file.\n");
  EXPECT_EQ(readFile(path("stdin.txt")), input);
}

TEST_F(ReportProgram, HelpAndVersion) {
  Run help = run({"rep", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.diagnostics, "");
  EXPECT_EQ(help.table.substr(0, help.table.find('\n')),
            "USAGE: rep" + usage.substr(0, usage.size() - 1));
  EXPECT_NE(help.table.find("\n  report.html "), std::string::npos);
  EXPECT_NE(help.table.find("\n  --sweep "), std::string::npos);
  EXPECT_NE(help.table.find("\nExit status: 0 after a complete run with every cross-section within "
                            "the limits (a sweep:\nwith a recommendation, or without limits), 2 "
                            "after a complete run with one or more beyond\nthem (a sweep: when no "
                            "pair keeps every one within them), 1 after a reported failure.\n"),
            std::string::npos);
  Run version = run({"rep", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.table, std::string("Vavozazuza-report ") + VAVOZAZUZA_VERSION + "\n");
}

TEST_F(ReportProgram, TableThatCannotBeWritten) {
  writeFile("in.txt", section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"));
  writeFile("table.txt", "");
  std::ostringstream diagnostics;
  int status = 0;
  {
    // Standard output open for reading only: every write to it fails.
    FileDescriptor readOnly(openForReading(path("table.txt").c_str()));
    std::string in = path("in.txt");
    std::string out = path("out.html");
    const char *args[] = {"rep", in.c_str(), out.c_str()};
    status = runReport(args, StandardStreams{readOnly.get(), readOnly.get(), diagnostics});
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(diagnostics.str(), "Cannot write to standard output.\n");
  EXPECT_NE(readFile(path("out.html")).find("<svg"), std::string::npos); // the page is whole
}

TEST(ReportChunks, TableCsvAndPageAsOneThread) {
  // Cross-sections of a few hundred bytes, every seventh without a name, every fourth with a cut
  // point that matches nothing, under limits and a point limit: collected on chunks of a few
  // hundred bytes and on one to three workers, the table, the CSV and the page are byte for byte
  // those of one observer on one thread.
  std::string crossSections;
  for (int s = 0; s < 40; ++s) {
    if (s % 7 != 3)
      crossSections += "CROSS-SECTION: S" + std::to_string(s) + "\n";
    crossSections += "SURFACE LINE:\n";
    for (int p = 0; p < 3 + s % 9; ++p)
      crossSections += std::to_string(p) + "," + std::to_string(s) + "," +
                       std::to_string((p * p + s) % 5) + "." + std::to_string(p) + "\n";
    if (s % 4 == 0)
      crossSections += "CUT LINE:\n0," + std::to_string(s) + "\n77,77\n";
    crossSections += "END:\n";
  }
  const std::string input = "title\n" + section(crossSections);
  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, 1.5, "1.5"};
  limits[LimitKind::points] = {true, 4.0, "4"};
  const ThinningRules rules{VelDouble(0.5, -1), VelDouble(0.1, -1), 4};
  auto written = [](const ReportData &data) {
    std::string text;
    LineWriter out(text);
    ReportRun run;
    run.limits = data.limits;
    writeTable(data.rows, run, out);
    writeCsv(data.rows, out);
    out.flush();
    return text + page(data);
  };
  for (std::size_t plots : {3U, 200U}) {
    const std::string oneThread = written(collect(input, 0.5, 0.1, plots, limits, 4));
    for (std::size_t bytes : {32U, 200U, 1000U}) {
      for (unsigned workers : {1U, 2U, 3U}) {
        ReportData data;
        data.worst.capacity = plots;
        data.limits = limits;
        ReportObservers observers(data);
        ChunkSettings settings;
        settings.chunkBytes = bytes;
        settings.workers = workers;
        LineWriter out = LineWriter::discarding();
        std::ostringstream diagnostics;
        std::size_t read = 0;
        BlockSource source = [&](char *buffer, std::size_t size) {
          std::size_t n = input.copy(buffer, size, read);
          read += n;
          return static_cast<std::ptrdiff_t>(n);
        };
        ASSERT_EQ(filterInChunks(source, out, rules, diagnostics, settings, nullptr, &observers),
                  RunStatus::complete);
        EXPECT_EQ(written(data), oneThread)
            << plots << " plots, chunks of " << bytes << ", " << workers << " workers";
      }
    }
  }
}
