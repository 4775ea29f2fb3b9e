// The plot of one cross-section: what fillPlot records (each drawn point's kept flag, the lowest
// points from all points, the removed points' deviations), and the SVG appendSvg draws from it,
// read back from its elements: the marker of the largest deviation, kept and removed points,
// closed vertex squares, the stated vertical exaggeration checked against the tick positions,
// tick labels clear of the axis titles, the marks of the lowest points, the deviation strip with
// its limit and the badge of the limits a cross-section is beyond.
#include "acceptanceLimits.h"
#include "pageParts.h"
#include "plotData.h"
#include "profileFigures.h"
#include "reportData.h"
#include "reportFixtures.h"
#include "svgParts.h"
#include "svgPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
// One surface point along the x axis, so that its station is its x.
struct Point {
  double station;
  double z;
  bool kept = true;
  bool vertex = false;
};

std::vector<SurfaceSample> samples(const std::vector<Point> &points) {
  std::vector<SurfaceSample> out;
  for (const Point &point : points)
    out.push_back({point.station, 0.0, point.z, point.vertex, point.kept});
  return out;
}

struct Drawn {
  SectionRow row;
  SectionPlot plot;
  std::string svg;
};

// Drawn with `limits`: the deviation limit in the strip, the others only in the badge.
Drawn draw(const std::vector<Point> &points, const AcceptanceLimits &limits = {}) {
  std::vector<SurfaceSample> surface = samples(points);
  std::vector<double> stations;
  computeStations(surface, stations);
  std::vector<double> deviations;
  Drawn drawn;
  drawn.row.name = "T";
  drawn.row.figures = measureProfile(surface, stations, true, &deviations);
  drawn.row.beyond = beyondLimits(limits, drawn.row.figures);
  fillPlot(surface, stations, deviations, drawn.row.figures, drawn.plot);
  appendSvg(drawn.svg, drawn.row, drawn.plot, limits[LimitKind::deviation]);
  return drawn;
}

// The value of attribute `name` in the element that starts at `element`, or "".
std::string attribute(std::string_view element, std::string_view name) {
  std::string key = " " + std::string(name) + "=\"";
  std::size_t at = element.find(key);
  std::size_t close = element.find('>');
  if (at == std::string_view::npos || at > close)
    return {};
  at += key.size();
  return std::string(element.substr(at, element.find('"', at) - at));
}

double number(std::string_view element, std::string_view name) {
  return std::strtod(attribute(element, name).c_str(), nullptr);
}

// The d attribute of the path of class `cssClass`, or "" when there is none.
std::string pathData(std::string_view svg, std::string_view cssClass) {
  std::string start = "<path class=\"" + std::string(cssClass) + "\"";
  std::size_t at = svg.find(start);
  return at == std::string_view::npos ? std::string() : attribute(svg.substr(at), "d");
}

std::size_t count(std::string_view text, char c) {
  std::size_t n = 0;
  for (char t : text)
    n += t == c ? 1 : 0;
  return n;
}

struct Text {
  double x;
  double y;
  std::string anchor;
  std::string cssClass;
  bool upwards;
  std::string content;
};

std::vector<Text> texts(std::string_view svg) {
  std::vector<Text> out;
  for (std::size_t at = svg.find("<text"); at != std::string_view::npos;
       at = svg.find("<text", at + 1)) {
    std::string_view element = svg.substr(at);
    std::size_t open = element.find('>') + 1;
    out.push_back({number(element, "x"), number(element, "y"), attribute(element, "text-anchor"),
                   attribute(element, "class"), !attribute(element, "transform").empty(),
                   std::string(element.substr(open, element.find("</text>") - open))});
  }
  return out;
}

std::optional<Text> textOf(std::string_view svg, std::string_view content) {
  for (const Text &text : texts(svg))
    if (text.content == content)
      return text;
  return std::nullopt;
}

// The drawing area, as the frame rectangle encloses it.
struct Area {
  double left;
  double top;
  double right;
  double bottom;
};

// The profile's drawing area, or with `strip` the deviation strip's.
Area area(std::string_view svg, bool strip = false) {
  std::size_t at = svg.find("<rect class=\"frame\"");
  if (strip)
    at = svg.find("<rect class=\"frame\"", at + 1);
  std::string_view frame = svg.substr(at);
  double left = number(frame, "x");
  double top = number(frame, "y");
  return {left, top, left + number(frame, "width"), top + number(frame, "height")};
}

// A generous estimate of the width of one character of a tick label: a little more than a
// digit of the 13-pixel sans-serif font the page uses.
constexpr double glyph = 7.8;
constexpr double coordinate = 0.05; // coordinates are written with one decimal
} // namespace

TEST(PlotData, DrawnPointsCarryTheirKeptFlag) {
  Drawn drawn = draw({{0, 1}, {1, 0, false}, {2, 2}, {3, 1, false}, {4, 1}});
  std::vector<bool> kept;
  for (const PlotPoint &marker : drawn.plot.markers)
    kept.push_back(marker.kept);
  EXPECT_EQ(kept, (std::vector<bool>{true, false, true, false, true}));
}

// The lowest original point prefers a survivor among equally low points; the lowest survivor is
// the first among equals.
TEST(PlotData, LowestPoints) {
  struct Case {
    std::vector<Point> points;
    double lowest;     // its station
    double lowestKept; // its station
  } cases[] = {
      {{{0, 2}, {1, 0}, {2, 1}}, 1, 1},
      {{{0, 2}, {1, 0, false}, {2, 1}, {3, 3}}, 1, 2},
      {{{0, 1}, {1, 0, false}, {2, 0}, {3, 0}, {4, 1}}, 2, 2},
      {{{0, 0}, {1, 1}, {2, 0}}, 0, 0},
  };
  for (const Case &c : cases) {
    SectionPlot plot = draw(c.points).plot;
    ASSERT_TRUE(plot.lowest && plot.lowestKept);
    EXPECT_EQ(plot.lowest->station, c.lowest);
    EXPECT_EQ(plot.lowestKept->station, c.lowestKept);
  }
}

TEST(PlotData, LowestSurvivorOfAReducedCrossSection) {
  // 10 001 points on a saw tooth, every other one kept; 4321 (removed) is the lowest point and
  // 4322 (kept) the lowest survivor. Point 4322 is neither the lowest nor the highest of its
  // station bin, so it is not among the drawn markers, but still the lowest survivor.
  std::vector<Point> points;
  for (int i = 0; i <= 10000; ++i)
    points.push_back({static_cast<double>(i), (i % 2) == 0 ? 0.0 : 1.0, i % 2 == 0});
  points[4321].z = -50.0;
  points[4322].z = -40.0;
  SectionPlot plot = draw(points).plot;
  ASSERT_LE(plot.markers.size(), maxMarkers);
  bool survivorDrawn = false;
  bool deepDrawnRemoved = false;
  for (const PlotPoint &marker : plot.markers) {
    survivorDrawn = survivorDrawn || marker.station == 4322.0;
    deepDrawnRemoved = deepDrawnRemoved || (marker.station == 4321.0 && !marker.kept);
  }
  EXPECT_FALSE(survivorDrawn);
  EXPECT_TRUE(deepDrawnRemoved);
  ASSERT_TRUE(plot.lowest && plot.lowestKept);
  EXPECT_EQ(plot.lowest->station, 4321.0);
  EXPECT_FALSE(plot.lowest->kept);
  EXPECT_EQ(plot.lowestKept->station, 4322.0);
  EXPECT_EQ(plot.lowestKept->z, -40.0);
}

// A dashed line across the whole drawing area at the station of the largest deviation, labelled
// on the side towards the middle of the plot; none when no point strays.
TEST(PlotSvg, LargestDeviationMarker) {
  struct Case {
    std::vector<Point> points;
    double station; // of the largest deviation
    const char *label;
  } cases[] = {
      // 0.4 above the line from (0, 10) to (4, 10), in the left half of a 10 long section.
      {{{0, 10}, {2, 10.4, false}, {4, 10}, {10, 12}}, 2, "max deviation 0.400"},
      // 0.05 below the line from (6, 11) to (10, 11): small, and in the right half.
      {{{0, 10}, {6, 11}, {8, 10.95, false}, {10, 11}}, 8, "max deviation 0.050"},
      {{{0, 10}, {5, 11}, {10, 12}}, 0, nullptr},
  };
  for (const Case &c : cases) {
    std::string svg = draw(c.points).svg;
    std::string line = pathData(svg, "devline");
    if (c.label == nullptr) {
      EXPECT_EQ(line, "");
      EXPECT_EQ(svg.find("max deviation"), std::string::npos);
      continue;
    }
    Area a = area(svg);
    double x = a.left + c.station / 10 * (a.right - a.left);
    double x0 = 0;
    double top = 0;
    double bottom = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "M%lf %lfV%lf", &x0, &top, &bottom), 3) << line;
    EXPECT_NEAR(x0, x, coordinate);
    EXPECT_EQ(top, a.top);
    EXPECT_EQ(bottom, a.bottom);
    EXPECT_NE(pathData(svg, "dev"), ""); // the short bar stays
    std::optional<Text> label = textOf(svg, c.label);
    ASSERT_TRUE(label) << c.label;
    bool leftHalf = c.station < 5;
    EXPECT_EQ(label->anchor, leftHalf ? "start" : "end");
    EXPECT_TRUE(leftHalf ? label->x > x : label->x < x);
    EXPECT_GT(label->y, a.top);
    EXPECT_LT(label->y, a.bottom);
  }
}

TEST(PlotSvg, KeptPointsFilledRemovedHollowVerticesSquare) {
  // Six points, two removed, two vertices: each point one closed circle of two arcs in the path
  // of its kind, each vertex one closed square.
  Drawn drawn = draw(
      {{0, 3, true, true}, {1, 2, false}, {2, 1}, {3, 1.5, false}, {4, 2}, {5, 3, true, true}});
  std::string kept = pathData(drawn.svg, "kept");
  std::string removed = pathData(drawn.svg, "removed");
  std::string vertices = pathData(drawn.svg, "vertex");
  EXPECT_EQ(count(kept, 'M'), 4u);
  EXPECT_EQ(count(kept, 'a'), 8u);
  EXPECT_EQ(count(kept, 'z'), 4u);
  EXPECT_EQ(count(removed, 'M'), 2u);
  EXPECT_EQ(count(removed, 'a'), 4u);
  EXPECT_EQ(count(removed, 'z'), 2u);
  EXPECT_EQ(count(vertices, 'M'), 2u);
  EXPECT_EQ(count(vertices, 'z'), 2u);
  EXPECT_EQ(vertices.find("h0"), std::string::npos);
  EXPECT_EQ(drawn.svg.find("h0"), std::string::npos);
  // A vertex square is 8 wide and centred on its point: at station 0, the left edge.
  Area a = area(drawn.svg);
  double x = 0;
  ASSERT_EQ(std::sscanf(vertices.c_str(), "M%lf", &x), 1);
  EXPECT_NEAR(x, a.left - 4, coordinate);
}

// The exaggeration that would let the elevations with 8 % to spare fill the 280 pixels of the
// drawing height, rounded down to 1, 2 or 5 times a power of ten. The drawing area is about 868
// pixels wide (960 less the margins), which gives the station pixels per unit. The elevation
// range is then widened to make the figure exact, which the positions of the tick labels must
// show.
TEST(PlotSvg, VerticalExaggeration) {
  struct Case {
    std::vector<Point> points;
    const char *stated;
    double exaggeration;
  } cases[] = {
      // 280 / (2 * 1.16) = 120.7 pixels per unit up, 8.68 across: 13.9, so 10.
      {{{0, 10}, {50, 12}, {100, 11}}, "vertical exaggeration 10\u00d7", 10},
      // 280 / 0.116 = 2414 up, 8.68 across: 278, so 200.
      {{{0, 0}, {50, 0.1}, {100, 0}}, "vertical exaggeration 200\u00d7", 200},
      // 280 / 116 = 2.41 up, 86.8 across: 0.0278, so 0.02.
      {{{0, 100}, {5, 0}, {10, 100}}, "vertical exaggeration 0.02\u00d7", 0.02},
      // 280 / 1.16 = 241 up, 868 across: 0.278, so 0.2.
      {{{0, 1}, {0.5, 0}, {1, 1}}, "vertical exaggeration 0.2\u00d7", 0.2},
      // No length: nothing to compare the elevations with.
      {{{5, 1}, {5, 2}}, nullptr, 0},
  };
  for (const Case &c : cases) {
    std::string svg = draw(c.points).svg;
    if (c.stated == nullptr) {
      EXPECT_EQ(svg.find("exaggeration"), std::string::npos);
      continue;
    }
    std::optional<Text> stated = textOf(svg, c.stated);
    ASSERT_TRUE(stated) << c.stated;
    Area a = area(svg);
    EXPECT_NEAR(stated->x, a.right, coordinate);
    EXPECT_LT(stated->y, a.top);
    // Pixels per unit from the first and last tick labels of each axis; the elevation labels'
    // baselines are all shifted alike.
    std::vector<Text> stations;
    std::vector<Text> elevations;
    for (const Text &text : texts(svg)) {
      if (!text.cssClass.empty() || text.upwards || text.content.find(' ') != std::string::npos)
        continue;
      if (text.anchor != "middle" && text.y > a.bottom)
        continue; // the deviation strip's
      (text.anchor == "middle" ? stations : elevations).push_back(text);
    }
    ASSERT_GE(stations.size(), 2u);
    ASSERT_GE(elevations.size(), 2u);
    double across = (stations.back().x - stations.front().x) /
                    (std::stod(stations.back().content) - std::stod(stations.front().content));
    double up = (elevations.front().y - elevations.back().y) /
                (std::stod(elevations.back().content) - std::stod(elevations.front().content));
    EXPECT_NEAR(up / across, c.exaggeration, c.exaggeration * 0.002) << c.stated;
  }
}

// Elevation labels end left of the drawing area and must clear the upright elevation title,
// whose glyphs reach about 4 right of its baseline; station labels must not run into each
// other, out of the view box or into the station title below them.
TEST(PlotSvg, TickLabelsClearTheAxisTitles) {
  std::vector<Point> floodplain; // 1523 with 12 cm of relief over 12 500 stations
  for (int i = 0; i <= 25; ++i)
    floodplain.push_back({i * 500.0, 1523.0 + (i % 4) * 0.04, i % 2 == 0});
  std::vector<Point> deepAndLong; // below sea level, long stations with decimals
  for (int i = 0; i <= 10; ++i)
    deepAndLong.push_back({123456.75 + i * 0.5, -4321.5 - (i % 3) * 0.001});
  deepAndLong.front().station = 0;
  for (const std::vector<Point> &points : {floodplain, deepAndLong}) {
    std::string svg = draw(points).svg;
    std::optional<Text> elevationTitle = textOf(svg, "Elevation (file units)");
    std::optional<Text> stationTitle = textOf(svg, "Station (file units)");
    ASSERT_TRUE(elevationTitle && stationTitle);
    Area a = area(svg);
    std::vector<Text> stations;
    std::size_t elevationLabels = 0;
    for (const Text &text : texts(svg)) {
      if (!text.cssClass.empty() || text.upwards || text.content.find(' ') != std::string::npos)
        continue;
      if (text.anchor == "end") {
        ++elevationLabels;
        EXPECT_LT(text.x, a.left);
        EXPECT_GE(text.x - glyph * static_cast<double>(text.content.size()), elevationTitle->x + 4)
            << text.content;
      } else {
        stations.push_back(text);
      }
    }
    EXPECT_GE(elevationLabels, 2u);
    ASSERT_GE(stations.size(), 2u);
    for (std::size_t k = 0; k < stations.size(); ++k) {
      double half = glyph * static_cast<double>(stations[k].content.size()) / 2;
      EXPECT_LE(stations[k].x + half, 960.0) << stations[k].content;
      EXPECT_LE(stations[k].y + 4, stationTitle->y - 10);
      if (k > 0) {
        double previousHalf = glyph * static_cast<double>(stations[k - 1].content.size()) / 2;
        EXPECT_GE(stations[k].x - half, stations[k - 1].x + previousHalf + 4)
            << stations[k - 1].content << " " << stations[k].content;
      }
    }
  }
}

// One mark when the lowest point survived; otherwise one under it and one under the lowest
// survivor, their labels facing away from each other.
TEST(PlotSvg, LowestMarks) {
  struct Case {
    std::vector<Point> points;
    double lowest;               // station of the lowest point
    std::optional<double> other; // station of the lowest survivor when that is another point
  } cases[] = {
      {{{0, 3}, {2, 1}, {4, 0}, {6, 2}, {10, 3}}, 4, std::nullopt},
      {{{0, 3}, {2, 1}, {4, 0, false}, {6, 2}, {10, 3}}, 4, 2},
      {{{0, 3}, {2, 1, false}, {4, 0, false}, {6, 0.5}, {10, 3}}, 4, 6},
  };
  for (const Case &c : cases) {
    std::string svg = draw(c.points).svg;
    Area a = area(svg);
    auto xOf = [&](double station) { return a.left + station / 10 * (a.right - a.left); };
    // A triangle whose apex is right under the point.
    double apex = 0;
    ASSERT_EQ(std::sscanf(pathData(svg, "low").c_str(), "M%lf", &apex), 1);
    EXPECT_NEAR(apex, xOf(c.lowest), coordinate);
    if (!c.other) {
      EXPECT_EQ(pathData(svg, "low-kept"), "");
      EXPECT_TRUE(textOf(svg, "lowest, kept"));
      EXPECT_FALSE(textOf(svg, "lowest kept"));
      continue;
    }
    ASSERT_EQ(std::sscanf(pathData(svg, "low-kept").c_str(), "M%lf", &apex), 1);
    EXPECT_NEAR(apex, xOf(*c.other), coordinate);
    std::optional<Text> lowest = textOf(svg, "lowest");
    std::optional<Text> kept = textOf(svg, "lowest kept");
    ASSERT_TRUE(lowest && kept);
    bool keptLeft = *c.other < c.lowest;
    EXPECT_EQ(kept->anchor, keptLeft ? "end" : "start");
    EXPECT_EQ(lowest->anchor, keptLeft ? "start" : "end");
  }
}

namespace {
struct Bar {
  double x;
  double bottom;
  double top;
};

// The strokes of the deviation bars: "Mx bottomVtop" each.
std::vector<Bar> bars(std::string_view svg) {
  std::string d = pathData(svg, "bar");
  std::vector<Bar> out;
  const char *at = d.c_str();
  Bar bar{};
  int used = 0;
  while (std::sscanf(at, "M%lf %lfV%lf%n", &bar.x, &bar.bottom, &bar.top, &used) == 3) {
    out.push_back(bar);
    at += used;
  }
  return out;
}

AcceptanceLimits deviationLimit(double value, std::string_view text) {
  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, value, text};
  return limits;
}
} // namespace

// Thinned to (0, 10), (4, 10), (10, 12): the removed points at stations 1, 2 and 7 stray by
// 0.2, 0.4 and 0.3 (the line is at 11 at station 7). The larger of the largest deviation and the
// limit reaches 85 % of the strip's height; the diamond sits on the top of the largest bar.
TEST(PlotSvg, DeviationStrip) {
  const std::vector<Point> points = {{0, 10}, {1, 10.2, false}, {2, 10.4, false},
                                     {4, 10}, {7, 11.3, false}, {10, 12}};
  struct Case {
    const char *limitText; // nullptr: no limit
    double limit;
    std::vector<double> heights; // of the bars, in strip heights
    double limitHeight;
  } cases[] = {
      {nullptr, 0, {0.425, 0.85, 0.6375}, 0},
      {"0.25", 0.25, {0.425, 0.85, 0.6375}, 0.53125}, // 0.25 / 0.4 of 0.85
      {"1", 1.0, {0.17, 0.34, 0.255}, 0.85},          // the limit fills the strip
  };
  for (const Case &c : cases) {
    AcceptanceLimits limits =
        c.limitText ? deviationLimit(c.limit, c.limitText) : AcceptanceLimits{};
    Drawn drawn = draw(points, limits);
    ASSERT_EQ(drawn.plot.bars.size(), 3u);
    EXPECT_EQ(drawn.plot.bars[2].station, 7.0);
    EXPECT_NEAR(drawn.plot.bars[2].deviation, 0.3, 1e-12);

    Area strip = area(drawn.svg, true);
    EXPECT_GT(strip.top, area(drawn.svg).bottom);
    double height = strip.bottom - strip.top;
    auto xOf = [&](double station) {
      return strip.left + station / 10 * (strip.right - strip.left);
    };
    std::vector<Bar> drawnBars = bars(drawn.svg);
    ASSERT_EQ(drawnBars.size(), 3u);
    const double stations[] = {1, 2, 7};
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(drawnBars[k].x, xOf(stations[k]), coordinate);
      EXPECT_EQ(drawnBars[k].bottom, strip.bottom);
      EXPECT_NEAR(strip.bottom - drawnBars[k].top, c.heights[k] * height, coordinate);
    }
    double x = 0;
    double y = 0;
    ASSERT_EQ(std::sscanf(pathData(drawn.svg, "strip-max").c_str(), "M%lf %lf", &x, &y), 2);
    EXPECT_NEAR(x, xOf(2), coordinate);
    EXPECT_NEAR(y, drawnBars[1].top, coordinate);
    std::optional<Text> label = textOf(drawn.svg, "max 0.400");
    ASSERT_TRUE(label);
    EXPECT_GT(label->y, strip.top);
    EXPECT_LT(label->y, strip.bottom);

    std::string line = pathData(drawn.svg, "limit");
    if (c.limitText == nullptr) {
      EXPECT_EQ(line, "");
      continue;
    }
    double left = 0;
    double right = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "M%lf %lfH%lf", &left, &y, &right), 3) << line;
    EXPECT_EQ(left, strip.left);
    EXPECT_EQ(right, strip.right);
    EXPECT_NEAR(strip.bottom - y, c.limitHeight * height, coordinate);
    EXPECT_TRUE(textOf(drawn.svg, std::string("limit ") + c.limitText));
  }
}

// A removed point on the thinned profile is a stub at the foot of the strip; with nothing
// straying and no limit the strip says so.
TEST(PlotSvg, StripWithoutDeviation) {
  Drawn drawn = draw({{0, 10}, {5, 11, false}, {10, 12}});
  Area strip = area(drawn.svg, true);
  std::vector<Bar> drawnBars = bars(drawn.svg);
  ASSERT_EQ(drawnBars.size(), 1u);
  EXPECT_NEAR(strip.bottom - drawnBars[0].top, 2, coordinate);
  EXPECT_TRUE(textOf(drawn.svg, "no point strays from the thinned profile"));
  EXPECT_EQ(pathData(drawn.svg, "strip-max"), "");
}

// 2 000 points of which every fifth is kept: all are within maxMarkers, but the removed ones are
// left out of the profile and drawn as the strip's bars only; 300 points still show both kinds.
TEST(PlotSvg, RemovedPointsOnTheProfileOnlyWhenTheyFit) {
  struct Case {
    int points;
    std::size_t keptDrawn;
    std::size_t removedDrawn;
  } cases[] = {{2000, 400, 0}, {300, 60, 240}};
  for (const Case &c : cases) {
    std::vector<Point> points;
    for (int i = 0; i < c.points; ++i)
      points.push_back({i * 0.5, 100 + (i % 7) * 0.1, i % 5 == 0 || i == c.points - 1});
    Drawn drawn = draw(points);
    std::size_t removed = static_cast<std::size_t>(c.points) - c.keptDrawn - 1;
    EXPECT_EQ(drawsRemovedPoints(drawn.plot), c.removedDrawn > 0);
    EXPECT_EQ(count(pathData(drawn.svg, "kept"), 'M'), c.keptDrawn + 1);
    EXPECT_EQ(count(pathData(drawn.svg, "removed"), 'M'), c.removedDrawn == 0 ? 0 : removed);
    EXPECT_EQ(bars(drawn.svg).size(), removed);
  }
}

// Beyond more than the removed points fit in maxBars: the largest deviation of each station bin,
// so the largest of all among them.
TEST(PlotData, BarsKeepTheLargestDeviationPerBin) {
  std::vector<Point> points;
  for (int i = 0; i <= 6000; ++i)
    points.push_back({static_cast<double>(i), (i % 2) * 0.1, i % 3 == 0});
  points[3001].z = 5.0;
  Drawn drawn = draw(points);
  ASSERT_EQ(drawn.plot.bars.size(), maxBars);
  double largest = 0;
  for (const DeviationBar &bar : drawn.plot.bars)
    largest = std::max(largest, bar.deviation);
  EXPECT_EQ(largest, drawn.row.figures.maxDeviation);
  EXPECT_EQ(drawn.row.figures.maxDeviationStation, 3001.0);
}

// The badge names the limits a cross-section is beyond, in the limits' order.
TEST(PlotSvg, BadgeOfTheLimitsBeyond) {
  // Thinned to its two ends: 1 out of the line, 2 points out.
  const std::vector<Point> points = {{0, 0}, {5, 1, false}, {10, 0}};
  auto limits = [](double deviation, double pointsOut) {
    AcceptanceLimits out = deviationLimit(deviation, "d");
    out[LimitKind::points] = {true, pointsOut, "n"};
    return out;
  };
  struct Case {
    AcceptanceLimits limits;
    const char *badge;
  } cases[] = {
      {limits(2, 2), nullptr},
      {limits(0.5, 2), "beyond: deviation"},
      {limits(0.5, 1), "beyond: deviation, points"},
  };
  for (const Case &c : cases) {
    std::string svg = draw(points, c.limits).svg;
    if (c.badge == nullptr) {
      EXPECT_EQ(svg.find("badge"), std::string::npos);
      continue;
    }
    std::optional<Text> badge = textOf(svg, c.badge);
    ASSERT_TRUE(badge) << c.badge;
    EXPECT_EQ(badge->cssClass, "badge-text");
    EXPECT_LT(badge->y, area(svg).top);
    EXPECT_NE(svg.find("<rect class=\"badge\""), std::string::npos);
  }
}

// The powers of ten that place the ticks are the doubles nearest to them, as the compiler reads
// them, not std::pow's, whose last bit differs between platforms.
TEST(PlotTicks, PowersOfTenAreTheNearestDoubles) {
  constexpr double powers[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
                               1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
                               1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
                               1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
                               1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};
  for (int exponent = -22; exponent <= 22; ++exponent)
    EXPECT_EQ(powerOfTen(exponent), powers[exponent + 22]) << exponent;
}

TEST(PlotTicks, NiceSteps) {
  struct Case {
    double span;
    double count;
    double step;
  };
  constexpr double infinite = std::numeric_limits<double>::infinity();
  for (Case c : {Case{100, 4, 20}, Case{10, 5, 2}, Case{0.012, 1, 0.01}, Case{1, 4, 0.2},
                 Case{9, 1, 10}, Case{5e20, 1, 5e20}, Case{0, 5, 0}, Case{-3, 5, 0},
                 Case{infinite, 5, 0}, Case{std::numeric_limits<double>::quiet_NaN(), 5, 0}})
    EXPECT_EQ(niceStep(c.span, c.count), c.step) << c.span << " / " << c.count;
}

// A plot shown alone carries the plot's colours and rules, without the comments their files
// open with.
TEST(PlotSvg, StandaloneStyle) {
  const std::vector<Point> points = {{0, 0}, {5, 1, false}, {10, 0}};
  Drawn drawn = draw(points);
  std::string svg;
  appendStandaloneSvg(svg, drawn.row, drawn.plot, {});
  std::string style = std::string(sheetRules(plotColours)) + std::string(sheetRules(plotStyle));
  EXPECT_EQ(reportTest::styleOf(svg), style);
  EXPECT_EQ(style.find("/*"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.find("</style>") + 8), drawn.svg.substr(drawn.svg.find('>') + 1));
}
