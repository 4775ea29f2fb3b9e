// Fitting cross-sections under a point limit: the removal order worked out by hand on small
// profiles, the points that never go, and the whole program with --max-points: its refusals,
// its exit status 2 and message when vertices alone are more, and line ends and unreadable
// lines kept in place.
#include "filterProgram.h"
#include "lineSamples.h"
#include "pointLimitFit.h"
#include "scratchDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct ProfilePoint {
  double x;
  double z;
  bool vertex = false;
};

// A surface line along the x axis, so that stations are the x values; each record's lineStart
// is its place in the line.
std::vector<ptIn3space> surfaceOf(std::initializer_list<ProfilePoint> points) {
  std::vector<ptIn3space> surface;
  std::uint32_t place = 0;
  for (const ProfilePoint &p : points) {
    ptIn3space record;
    record.x = p.x;
    record.y = 0.0;
    record.z = p.z;
    record.valid = 1;
    record.vertex = p.vertex ? 1 : 0;
    record.lineStart = place++;
    surface.push_back(record);
  }
  return surface;
}

void fill(RWTIsvDlist<ptIn3space> &list, const std::vector<ptIn3space> &points) {
  for (const ptIn3space &point : points)
    list.append(point);
}

std::vector<double> stationsOf(const RWTIsvDlist<ptIn3space> &surface) {
  std::vector<double> xs;
  for (const ptIn3space &point : surface.elements())
    xs.push_back(point.x);
  return xs;
}

// Fits a copy of `surface`, remembered as it is, under `maxPoints`; the stations of what stays.
std::vector<double> fitted(const std::vector<ptIn3space> &surface, std::size_t maxPoints,
                           bool *fits = nullptr) {
  RWTIsvDlist<ptIn3space> copy;
  fill(copy, surface);
  PointLimitFit fit;
  fit.rememberProfile(copy);
  bool result = fit.fit(copy, maxPoints);
  if (fits != nullptr)
    *fits = result;
  return stationsOf(copy);
}
} // namespace

TEST(PointLimitFit, RemovesTheLeastDamagingPointFirst) {
  // z 0, 1, 0.5, 2, 0 at stations 0..4. Offsets from the line through the neighbours: 0.75 at 1
  // (line at 0.25), 1 at 2 (line at 1.5), 1.75 at 3 (line at 0.25): station 1 goes first, and
  // leaves 0.75 carried between 0 and 2. Then station 2: offset |0.5 - 4/3| + 0.75 = 1.58, less
  // than station 3's 1.75: it goes next.
  const auto surface = surfaceOf({{0, 0}, {1, 1}, {2, 0.5}, {3, 2}, {4, 0}});
  EXPECT_EQ(fitted(surface, 5), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(fitted(surface, 4), (std::vector<double>{0, 2, 3, 4}));
  EXPECT_EQ(fitted(surface, 3), (std::vector<double>{0, 3, 4}));
  EXPECT_EQ(fitted(surface, 2), (std::vector<double>{0, 4}));
}

TEST(PointLimitFit, TiesGoToTheStartAndRemovedDeviationIsCarried) {
  // z 0, 1, 0, 1, 0: stations 1, 2 and 3 all lie 1 off their neighbours' line, and station 1,
  // nearest the start, goes. Station 2 then lies only 2/3 off the line from 0 to 3, but that
  // line strays 1 from the removed station 1 already: 1.67 in all, against station 3's 1.
  const auto surface = surfaceOf({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
  EXPECT_EQ(fitted(surface, 4), (std::vector<double>{0, 2, 3, 4}));
  EXPECT_EQ(fitted(surface, 3), (std::vector<double>{0, 2, 4}));
}

TEST(PointLimitFit, CountsWhatTheTolerancesRemoved) {
  // The tolerances took out station 1 (z 5), 5 off the line from 0 to 2. Without it, station 2
  // lies only 1/3 off the line from 0 to 3 and station 3 0.5 off the line from 2 to 4; with it,
  // removing station 2 could stray 5 and more, so station 3 goes.
  const auto surface = surfaceOf({{0, 0}, {1, 5}, {2, 0}, {3, 0.5}, {4, 0}});
  RWTIsvDlist<ptIn3space> original;
  fill(original, surface);
  PointLimitFit fit;
  fit.rememberProfile(original);
  RWTIsvDlist<ptIn3space> thinned;
  for (std::size_t i : {0U, 2U, 3U, 4U})
    thinned.append(surface[i]);
  EXPECT_TRUE(fit.fit(thinned, 3));
  EXPECT_EQ(stationsOf(thinned), (std::vector<double>{0, 2, 4}));
}

TEST(PointLimitFit, KeepsVerticesAndEnds) {
  // Flat ground, every interior point removable at no cost, except the vertices.
  const auto surface =
      surfaceOf({{0, 0}, {1, 0}, {2, 0, true}, {3, 0}, {4, 0}, {5, 0, true}, {6, 0}});
  bool fits = false;
  EXPECT_EQ(fitted(surface, 5, &fits), (std::vector<double>{0, 2, 4, 5, 6}));
  EXPECT_TRUE(fits);
  EXPECT_EQ(fitted(surface, 4, &fits), (std::vector<double>{0, 2, 5, 6}));
  EXPECT_TRUE(fits);
  // Two vertices and two ends are more than 3: exactly they stay.
  EXPECT_EQ(fitted(surface, 3, &fits), (std::vector<double>{0, 2, 5, 6}));
  EXPECT_FALSE(fits);
}

TEST(PointLimitFit, WallsAndCoordinatesOutOfRange) {
  // At a wall (three points at station 1) a point between the wall's ends lies on it: it costs
  // nothing and goes first, before the small bump at station 2.
  const auto wall = surfaceOf({{0, 0}, {1, 0}, {1, 1}, {1, 3}, {2, 3.1}, {3, 3}});
  EXPECT_EQ(fitted(wall, 5), (std::vector<double>{0, 1, 1, 2, 3}));
  // An infinite elevation makes costs infinite or not a number, which count alike as infinite:
  // the fit still ends, the tie going to the start.
  const double huge = std::numeric_limits<double>::infinity();
  const auto odd = surfaceOf({{0, 0}, {1, huge}, {2, 1}, {3, 0}});
  EXPECT_EQ(fitted(odd, 3), (std::vector<double>{0, 2, 3}));
}

namespace {
const std::string fourVertexSurface = "SURFACE LINE:\n"
                                      "0, 0, 0\n"
                                      "1, 0, 1\n"
                                      "2, 0, 0\n"
                                      "3, 0, 1\n";
const std::string cutLinesOf4 = "CUT LINE:\n"
                                "0, 0\n"
                                "1, 0\n"
                                "2, 0\n"
                                "3, 0\n";

// A section whose cross-sections the tolerances 0 0 leave alone. A: z 0, 1, 0, 1, 0 along x
// (as in TiesGoToTheStartAndRemovedDeviationIsCarried), with an unreadable line after its third
// point. B: vertices at x 0, 2 and 3 and one removable point, written with a decimal so that a cut
// point matches only the surface point at its own x. C: four vertices. The last has no
// name and four vertices too.
const std::string fileIn = "head\n"
                           "BEGIN CROSS-SECTIONS:\n"
                           "CROSS-SECTION: A\n"
                           "SURFACE LINE:\n"
                           "0, 0, 0\n"
                           "1, 0, 1\n"
                           "2, 0, 0\n"
                           "not a point\n"
                           "3, 0, 1\n"
                           "4, 0, 0\n"
                           "END:\n"
                           "CROSS-SECTION: B\n"
                           "SURFACE LINE:\n"
                           "0.0, 0.0, 0\n"
                           "1.0, 0.0, 2\n"
                           "2.0, 0.0, 5\n"
                           "3.0, 0.0, 0\n"
                           "CUT LINE:\n"
                           "0.0, 0.0\n"
                           "2.0, 0.0\n"
                           "3.0, 0.0\n"
                           "END:\n"
                           "CROSS-SECTION: C\n" +
                           fourVertexSurface + cutLinesOf4 + "END:\n" + fourVertexSurface +
                           cutLinesOf4 + "END:\n" +
                           "END CROSS-SECTIONS:\n"
                           "tail\n";

// With at most 3 points: A keeps 0, 2 and 4 and its unreadable line where it stood; B loses its
// one removable point; C and the unnamed one keep their four vertices.
const std::string fileOut3 = "head\n"
                             "BEGIN CROSS-SECTIONS:\n"
                             "CROSS-SECTION: A\n"
                             "SURFACE LINE:\n"
                             "0, 0, 0\n"
                             "2, 0, 0\n"
                             "not a point\n"
                             "4, 0, 0\n"
                             "END:\n"
                             "CROSS-SECTION: B\n"
                             "CUT LINE:\n"
                             "0.0, 0.0\n"
                             "2.0, 0.0\n"
                             "3.0, 0.0\n"
                             "SURFACE LINE:\n"
                             "0.0, 0.0, 0\n"
                             "2.0, 0.0, 5\n"
                             "3.0, 0.0, 0\n"
                             "END:\n"
                             "CROSS-SECTION: C\n" +
                             cutLinesOf4 + fourVertexSurface + "END:\n" + cutLinesOf4 +
                             fourVertexSurface + "END:\n" +
                             "END CROSS-SECTIONS:\n"
                             "tail\n";

class FitRun : public ::testing::Test {
protected:
  struct Result {
    int status;
    std::string diagnostics;
  };
  Result run(std::vector<std::string> options, const std::string &input,
             std::vector<std::string> tolerances = {"0", "0"}) {
    dir_.writeFile("in.txt", input);
    std::vector<std::string> arguments{"Vavozazuza"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(path("in.txt"));
    arguments.push_back(path("out.txt"));
    arguments.insert(arguments.end(), tolerances.begin(), tolerances.end());
    std::vector<const char *> args;
    for (const std::string &argument : arguments)
      args.push_back(argument.c_str());
    std::ostringstream diagnostics;
    int status = runVavozazuza(args, StandardStreams{-1, -1, diagnostics});
    return {status, diagnostics.str()};
  }
  std::string path(std::string_view name) const { return dir_.path(name); }
  std::string output() const { return dir_.readFile("out.txt"); }

  ScratchDirectory dir_{"pointLimitTest"};
};
} // namespace

TEST_F(FitRun, FitsAndNamesWhatCannotFit) {
  const std::string message = "2 cross-sections keep more than 3 points: their vertices alone "
                              "are more (C, 4).\n";
  for (bool carriageReturns : {false, true}) {
    for (const std::vector<std::string> &option :
         {std::vector<std::string>{"--max-points", "3"}, {"--max-points=3"}}) {
      SCOPED_TRACE(option[0] + (carriageReturns ? ", CRLF" : ""));
      Result result = run(option, carriageReturns ? crlf(fileIn) : fileIn);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.diagnostics, message);
      EXPECT_EQ(output(), carriageReturns ? crlf(fileOut3) : fileOut3);
    }
  }
}

TEST_F(FitRun, LimitsThatEveryCrossSectionMeets) {
  // Five points each at most: nothing changes. A limit too large to count is no limit either.
  Result atLimit = run({"--max-points", "5"}, fileIn);
  EXPECT_EQ(atLimit.status, 0);
  EXPECT_EQ(atLimit.diagnostics, "");
  const std::string unfitted = output();
  Result none = run({}, fileIn);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(output(), unfitted);
  Result huge = run({"--max-points", "123456789012345678901234567890"}, fileIn);
  EXPECT_EQ(huge.status, 0);
  EXPECT_EQ(output(), unfitted);
}

TEST_F(FitRun, TwoPointsKeepTheEnds) {
  const std::string input = "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: A\n"
                            "SURFACE LINE:\n"
                            "0, 0, 0\n"
                            "1, 0, 1\n"
                            "2, 0, 0\n"
                            "3, 0, 1\n"
                            "4, 0, 0\n"
                            "END:\n"
                            "END CROSS-SECTIONS:\n";
  Result result = run({"--max-points", "2"}, input);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(output(), "BEGIN CROSS-SECTIONS:\n"
                      "CROSS-SECTION: A\n"
                      "SURFACE LINE:\n"
                      "0, 0, 0\n"
                      "4, 0, 0\n"
                      "END:\n"
                      "END CROSS-SECTIONS:\n");
}

TEST_F(FitRun, RefusesAnythingButAWholeNumberOfAtLeastTwo) {
  const std::vector<std::vector<std::string>> refused = {
      {"--max-points", "1"}, {"--max-points=0"},   {"--max-points", "2.5"}, {"--max-points", "-3"},
      {"--max-points", ""},  {"--max-points=abc"}, {"--max-points", " 4"},  {"--max-points=+4"}};
  for (const std::vector<std::string> &option : refused) {
    SCOPED_TRACE(option.back());
    Result result = run(option, fileIn);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.diagnostics,
              "The value of --max-points must be a whole number of at least 2.\n");
    EXPECT_FALSE(std::ifstream(path("out.txt"))) << "the output was opened";
  }
}
