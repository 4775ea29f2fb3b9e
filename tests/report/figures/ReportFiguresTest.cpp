// The report's figures of small cross-sections worked out by hand (stations, deviations, areas
// with and without a sign change, the lowest point), the names and counting of rows, and the
// bounded choice of plots.
#include "plotData.h"
#include "pointRecords.h"
#include "profileFigures.h"
#include "reportData.h"
#include "reportFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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
