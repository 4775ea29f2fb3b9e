// What an observer of the reader learns: each finished cross-section and each section's end, and
// on random files of many cross-sections, kept points that are exactly the valid points of the
// surface lines in the output, in the same order, whatever the tolerances; and how a stop by the
// observer ends the run.
#include "extractKey.h"
#include "filterLines.h"
#include "pointRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
using Point = std::array<double, 3>;

std::string fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Sections of cross-sections with surface lines of flat runs, steps and spikes, some unreadable,
// blank and comment lines, cut lines through some of their points, and some missing END lines.
std::string randomFile(std::mt19937_64 &rng) {
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> count(0, 40);
  std::uniform_real_distribution<double> step(0.0, 6.0);
  std::uniform_real_distribution<double> rise(-1.0, 1.0);
  std::string file = "survey\n";
  for (int s = 0, sections = 1 + percent(rng) % 3; s < sections; ++s) {
    file += "BEGIN CROSS-SECTIONS:\n";
    for (int c = 0, crossSections = 1 + percent(rng) % 5; c < crossSections; ++c) {
      file += "CROSS-SECTION: " + std::to_string(c) + "\nSURFACE LINE:\n";
      std::vector<std::string> plan;
      double x = 1000.0;
      double z = 50.0;
      for (int p = 0, points = count(rng); p < points; ++p) {
        x += percent(rng) < 10 ? 0.0 : step(rng);
        z += percent(rng) < 40 ? 0.0 : rise(rng);
        plan.push_back(fixed(x) + ", 2000.00");
        file += "  " + plan.back() + ", " + fixed(z) + (percent(rng) < 5 ? ", 1" : "") + "\n";
        if (percent(rng) < 5)
          file += percent(rng) < 50 ? "not a point\n" : "\n# comment\n";
      }
      if (!plan.empty() && percent(rng) < 70) {
        file += "CUT LINE:\n";
        for (std::size_t p = 0; p < plan.size(); p += 1 + plan.size() / 3)
          file += plan[p] + "\n";
        file += percent(rng) < 20 ? "1.00, 1.00\n" : plan.back() + "\n";
      }
      if (percent(rng) < 90)
        file += "END:\n";
    }
    file += "END CROSS-SECTIONS:\n";
  }
  return file;
}

std::string keyOf(std::string_view line) {
  if (line.find(':') == std::string_view::npos)
    return {};
  RWCString key = extractKey(line);
  return std::string(std::string_view(key));
}

// The valid points of the written surface lines: the lines after each header inside a section,
// up to the line that finished the cross-section.
std::vector<Point> writtenSurfacePoints(const std::string &output) {
  std::vector<Point> points;
  std::istringstream lines(output);
  std::string line;
  bool inSection = false;
  bool inSurfaceLine = false;
  while (std::getline(lines, line)) {
    std::string key = keyOf(line);
    if (!inSection) {
      inSection = key == "BEGINCROSS-SECTIONS";
    } else if (!key.empty()) {
      inSurfaceLine = key == "SURFACELINE";
      inSection = key != "ENDCROSS-SECTIONS";
    } else if (inSurfaceLine) {
      ptIn3space point(line);
      if (point.valid == 1)
        points.push_back({point.x, point.y, point.z});
    }
  }
  return points;
}

TEST(ObserverAgainstOutput, KeptPointsAreTheWrittenPoints) {
  std::mt19937_64 rng(42);
  const double tolerances[][2] = {{10.0, 0.0005}, {0.0, 0.0}, {2.0, 0.05}, {0.5, 0.001}};
  for (int file = 0; file < 300; ++file) {
    std::string input = randomFile(rng);
    const double *pair = tolerances[file % 4];
    std::vector<Point> kept;
    SectionObserver observer;
    observer.crossSection = [&](const FinishedCrossSection &crossSection) {
      for (const SurfaceSample &point : crossSection.points)
        if (point.kept)
          kept.push_back({point.x, point.y, point.z});
      return Reading::goOn;
    };
    LineReader in(input);
    std::string output;
    LineWriter out(output);
    std::ostringstream diagnostics;
    ASSERT_EQ(filterLines(in, out, {VelDouble(pair[0], -1), VelDouble(pair[1], -1)}, diagnostics,
                          &observer),
              RunStatus::complete);
    out.flush();
    ASSERT_EQ(kept, writtenSurfacePoints(output)) << "file " << file << ":\n" << input;
  }
}
// What an observer learns: each finished cross-section with its first CROSS-SECTION line, its
// points marked kept or removed and its unreadable lines, and each section's end. A name whose
// cross-section never opened a surface line stays in its section.
TEST(ObserverEvents, FinishedCrossSectionsAndSectionEnds) {
  const std::string input = "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: A\n"
                            "CUT LINE:\n"
                            "1.0, 2.0\n"
                            "END CROSS-SECTIONS:\n"
                            "BEGIN CROSS-SECTIONS:\n"
                            "cross-section : B\r\n"
                            "SURFACE LINE:\n"
                            "0,0,0\n"
                            "5,0,0\n"
                            "junk\n"
                            "10,0,0\n"
                            "CROSS-SECTION: C\n"
                            "END:\n"
                            "SURFACE LINE:\n"
                            "0,0,0\n"
                            "END CROSS-SECTIONS:\n";
  std::vector<std::string> events;
  SectionObserver observer;
  observer.crossSection = [&](const FinishedCrossSection &finished) {
    std::string event = finished.named ? "[" + std::string(finished.nameLine) + "]" : "unnamed";
    for (const SurfaceSample &point : finished.points)
      event += point.kept ? " kept" : " removed";
    event += " unreadable " + std::to_string(finished.unreadableLines);
    events.push_back(event);
    return Reading::goOn;
  };
  observer.sectionEnd = [&] { events.push_back("section end"); };
  LineReader in(input);
  std::string output;
  LineWriter out(output);
  std::ostringstream diagnostics;
  // No distance tolerance; the default slope tolerance removes the point in the straight run.
  EXPECT_EQ(
      filterLines(in, out, {VelDouble(0.0, -1), VelDouble(0.0005, -1)}, diagnostics, &observer),
      RunStatus::complete);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "section end",
                        "[cross-section : B\r] kept removed kept unreadable 1",
                        "unnamed kept unreadable 0",
                        "section end",
                    }));
}

// Where a cross-section lies: its valid cut-line points in input order, as the file gives them;
// an unreadable cut-line point is left out, and a cross-section without a cut line has none.
TEST(ObserverEvents, CutLineInPlan) {
  const std::string input = "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: A\n"
                            "SURFACE LINE:\n"
                            "0,0,0\n"
                            "10,0,0\n"
                            "CUT LINE:\n"
                            "512300.25, 4102250.5\n"
                            "north\n"
                            "-3.5 7\n"
                            "END:\n"
                            "CROSS-SECTION: B\n"
                            "SURFACE LINE:\n"
                            "0,0,0\n"
                            "END:\n"
                            "END CROSS-SECTIONS:\n";
  std::vector<std::vector<PlanPoint>> cutLines;
  SectionObserver observer;
  observer.crossSection = [&](const FinishedCrossSection &finished) {
    cutLines.emplace_back(finished.cutLine.begin(), finished.cutLine.end());
    return Reading::goOn;
  };
  LineReader in(input);
  std::string output;
  LineWriter out(output);
  std::ostringstream diagnostics;
  EXPECT_EQ(filterLines(in, out, {}, diagnostics, &observer), RunStatus::complete);
  ASSERT_EQ(cutLines.size(), 2U);
  ASSERT_EQ(cutLines[0].size(), 2U);
  EXPECT_EQ(cutLines[0][0].x, 512300.25);
  EXPECT_EQ(cutLines[0][0].y, 4102250.5);
  EXPECT_EQ(cutLines[0][1].x, -3.5);
  EXPECT_EQ(cutLines[0][1].y, 7.0);
  EXPECT_TRUE(cutLines[1].empty());
}

// A stop ends the run with RunStatus::stopped after the line that finished the cross-section,
// END, END CROSS-SECTIONS or the end of the input, its surface line written: the output is the
// whole run's up to there, and the observer hears of nothing after it.
TEST(ObserverStop, EndsAfterTheLineThatFinishedTheCrossSection) {
  const std::string input = "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: A\n"
                            "SURFACE LINE:\n0,0,0\n5,0,0\n10,0,0\n"
                            "END:\n"
                            "CROSS-SECTION: B\n"
                            "SURFACE LINE:\n0,0,0\n10,0,1\n"
                            "END CROSS-SECTIONS:\n"
                            "text\n"
                            "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: C\n"
                            "SURFACE LINE:\n0,0,0\n10,0,2\n";
  struct Case {
    std::size_t stopAt; // the cross-section that stops the run, from 1; 0 for none
    std::string_view lastLine;
    RunStatus status;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {0, "10,0,2\n", RunStatus::complete, {"A", "B", "end", "C", "end"}},
      {1, "END:\n", RunStatus::stopped, {"A"}},
      {2, "END CROSS-SECTIONS:\n", RunStatus::stopped, {"A", "B"}},
      {3, "10,0,2\n", RunStatus::stopped, {"A", "B", "end", "C"}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> events;
    std::size_t finishedCount = 0;
    SectionObserver observer;
    observer.crossSection = [&](const FinishedCrossSection &finished) {
      events.emplace_back(finished.nameLine.substr(finished.nameLine.size() - 1));
      return ++finishedCount == c.stopAt ? Reading::stop : Reading::goOn;
    };
    observer.sectionEnd = [&] { events.emplace_back("end"); };
    LineReader in(input);
    std::string output;
    LineWriter out(output);
    std::ostringstream diagnostics;
    EXPECT_EQ(filterLines(in, out, {}, diagnostics, &observer), c.status) << c.stopAt;
    out.flush();
    EXPECT_EQ(events, c.events) << c.stopAt;
    std::size_t last = output.find(c.lastLine);
    ASSERT_NE(last, std::string::npos) << c.stopAt;
    EXPECT_EQ(output.size(), last + c.lastLine.size()) << c.stopAt << ":\n" << output;
    EXPECT_EQ(output.find("10,0,1\n") != std::string::npos, c.stopAt != 1) << c.stopAt;
  }
}
} // namespace
