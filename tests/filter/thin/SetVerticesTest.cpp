// Vertex marking: which surface points a cut line marks as vertices, what is reported for a cut
// point that finds none.
#include "setVertices.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {
class VertexMarking : public ::testing::Test {
protected:
  // Builds both lists from point lines, marks them, and checks the marks of the surface points
  // in order, the count returned and the exact error-stream text.
  void checkVertices(std::initializer_list<const char *> surfaceLines,
                     std::initializer_list<const char *> cutLines, const std::vector<int> &marks,
                     const std::string &message) {
    RWTIsvDlist<ptIn3space> surface;
    RWTIsvDlist<ptIn2space> cut;
    for (const char *line : surfaceLines) {
      ptIn3space point(line);
      ASSERT_EQ(point.valid, 1) << line;
      surface.append(point);
    }
    for (const char *line : cutLines) {
      ptIn2space point(keep(line));
      ASSERT_EQ(point.valid, 1) << line;
      cut.append(point);
    }

    std::ostringstream diagnostics;
    const int taken = setVertices(surface, cut, diagnostics);

    std::vector<int> actual;
    surface.forEach([&](const ptIn3space &point) { actual.push_back(point.vertex); });
    EXPECT_EQ(actual, marks);
    EXPECT_EQ(taken, static_cast<int>(cutLines.size()));
    EXPECT_EQ(surface.entries(), surfaceLines.size());
    EXPECT_EQ(diagnostics.str(), message);
  }

private:
  // Cut records view their lines, which live as long as the test.
  const std::string &keep(const char *line) { return lines_.emplace_back(line); }
  std::deque<std::string> lines_;
};

// The surface line of the worked example: five points at y 8, every coordinate with one
// decimal; the fourth carries the vertex flag from its line.
const std::initializer_list<const char *> fivePoints = {
    "0.0, 8.0, 1.0", "10.0, 8.0, 1.0", "20.0, 8.0, 1.0", "30.0, 8.0, 1.0, 1", "40.0, 8.0, 1.0"};
} // namespace

TEST_F(VertexMarking, WorkedExample) {
  checkVertices(fivePoints, {"0.04, 8.00", "20, 8", "40.0, 8.0"}, {1, 0, 1, 0, 1}, "");
}

TEST_F(VertexMarking, WorkedExampleVariants) {
  // C1 at 20.3 matches nothing; the scan has passed the end, so C2 is reported unsearched.
  checkVertices(fivePoints, {"0.04, 8.00", "20.3, 8.0", "40.0, 8.0"}, {1, 0, 0, 0, 0},
                "Could not find vertex: 40.0, 8.0\n");
  // The reported cut point is written as its text, without its tail.
  checkVertices(fivePoints, {"0.04, 8.00", "20.3, 8.0", "40.0, 8.0, 7"}, {1, 0, 0, 0, 0},
                "Could not find vertex: 40.0, 8.0\n");
  // S1 written without decimals lowers the x minimum for the rest of C1's search: S2 matches.
  checkVertices(
      {"0.0, 8.0, 1.0", "10, 8.0, 1.0", "20.0, 8.0, 1.0", "30.0, 8.0, 1.0, 1", "40.0, 8.0, 1.0"},
      {"0.04, 8.00", "20.3, 8.0", "40.0, 8.0"}, {1, 0, 1, 0, 1}, "");
  // A single cut point is the last one: searched backward from S4, it marks S0.
  checkVertices(fivePoints, {"0.0, 8.0"}, {1, 0, 0, 0, 0}, "");
  // The backward search covers the whole line and may mark again what a forward search marked.
  checkVertices(fivePoints, {"0.0, 8.0", "0.0, 8.0"}, {1, 0, 0, 0, 0}, "");
  // A single cut point that matches nothing is reported after the full backward search.
  checkVertices(fivePoints, {"25.0, 8.0"}, {0, 0, 0, 0, 0}, "Could not find vertex: 25.0, 8.0\n");
}

TEST_F(VertexMarking, DifferenceEqualToTheToleranceMatches) {
  checkVertices({"21.0, 8.0, 1.0"}, {"20, 8"}, {1}, "");
  checkVertices({"21.0, 7.0, 1.0"}, {"20, 8"}, {1}, "");
  checkVertices({"21.5, 8.0, 1.0"}, {"20, 8"}, {0}, "Could not find vertex: 20, 8\n");
  // The same in a forward search, in x and y at once.
  checkVertices({"0.0, 8.0, 1.0", "21.0, 9.0, 1.0", "50.0, 8.0, 1.0"}, {"20, 8", "50.0, 8.0"},
                {0, 1, 1}, "");
  // The y minimum is kept apart from the x minimum: y written with one decimal, tolerance 0.1.
  checkVertices({"21.0, 8.5, 1.0"}, {"20, 8.0"}, {0}, "Could not find vertex: 20, 8.0\n");
}

TEST_F(VertexMarking, SurfaceLineEndsBeforeTheCutLine) {
  // One surface point, two cut points: the first examines it, the second is reported without
  // a search even where it coincides with the point.
  checkVertices({"5.0, 5.0, 1.0"}, {"5.0, 5.0", "5.0, 5.0"}, {1},
                "Could not find vertex: 5.0, 5.0\n");
  checkVertices({"5.0, 5.0, 1.0"}, {"9.0, 9.0", "5.0, 5.0"}, {0},
                "Could not find vertex: 5.0, 5.0\n");
  // A cut point other than the last that would start at the end is skipped silently.
  checkVertices({"0.0, 0.0, 1.0", "10.0, 0.0, 1.0"}, {"10.0, 0.0", "10.0, 0.0", "10.0, 0.0"},
                {0, 1}, "Could not find vertex: 10.0, 0.0\n");
  checkVertices({"0.0, 0.0, 1.0", "10.0, 0.0, 1.0"}, {"50.0, 0.0", "0.0, 0.0", "10.0, 0.0"}, {0, 0},
                "Could not find vertex: 10.0, 0.0\n");
  checkVertices({"0.0, 0.0, 1.0", "10.0, 0.0, 1.0"},
                {"50.0, 0.0", "0.0, 0.0", "10.0, 0.0", "0.0, 0.0"}, {0, 0},
                "Could not find vertex: 0.0, 0.0\n");
}

TEST_F(VertexMarking, TwoSurfacePointsWithinTolerance) {
  const std::initializer_list<const char *> surface = {"10.0, 5.0, 1.0", "10.4, 5.0, 1.0",
                                                       "30.0, 5.0, 1.0"};
  // Forward search: the earlier point.
  checkVertices(surface, {"10, 5", "30.0, 5.0"}, {1, 0, 1}, "");
  // Backward search: the later point.
  checkVertices(surface, {"10, 5"}, {0, 1, 0}, "");
}

TEST_F(VertexMarking, MarksReadWithThePointsGiveWayToTheCutLine) {
  // A marked point that a forward search passes, and one after the last forward match.
  checkVertices({"0.0, 8.0, 1.0, 1", "10.0, 8.0, 1.0", "20.0, 8.0, 1.0, 1"},
                {"10.0, 8.0", "10.0, 8.0"}, {0, 1, 0}, "");
  // A forward search that passes every point, the last cut point then unsearched.
  checkVertices({"0.0, 8.0, 1.0, 1", "10.0, 8.0, 1.0, 1"}, {"50.0, 8.0", "10.0, 8.0"}, {0, 0},
                "Could not find vertex: 10.0, 8.0\n");
  // No cut point at all.
  checkVertices({"0.0, 8.0, 1.0, 1", "10.0, 8.0, 1.0, 1"}, {}, {0, 0}, "");
}
