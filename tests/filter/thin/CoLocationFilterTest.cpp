// The co-location filter: which points of a surface line survive thinning by a distance
// tolerance in three dimensions, with vertices spared and the ends of the line handled apart.
#include "coLocationFilter.h"
#include "thinningCheck.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {
void checkColocation(std::initializer_list<const char *> lines, double tolerance,
                     const std::vector<std::string_view> &remaining) {
  checkThinning(coLocationFilter, lines, tolerance, remaining);
}
} // namespace

TEST(CoLocationFilter, WorkedExample) {
  checkColocation(
      {"0,0,100,1", "4,0,100", "8,0,106", "13,0,106", "17,0,106,1", "23,0,106", "28,0,106"}, 10,
      {"0,0,100", "17,0,106", "28,0,106"});
}

TEST(CoLocationFilter, EndsOfTheLine) {
  // A last point close to a vertex just before it goes, unless it is a vertex itself.
  checkColocation({"0,0,0,1", "20,0,0,1", "25,0,0"}, 10, {"0,0,0", "20,0,0"});
  checkColocation({"0,0,0,1", "20,0,0,1", "25,0,0,1"}, 10, {"0,0,0", "20,0,0", "25,0,0"});
  // A vertex removes the first point when it lies close before it.
  checkColocation({"0,0,0", "3,0,0,1", "50,0,0"}, 10, {"3,0,0", "50,0,0"});
  checkColocation({"5,5,5"}, 10, {"5,5,5"});
  // Two points: only a close vertex neighbour removes the other.
  checkColocation({"0,0,0", "3,0,0,1"}, 10, {"3,0,0"});
  checkColocation({"0,0,0,1", "3,0,0"}, 10, {"0,0,0"});
  checkColocation({"0,0,0,1", "3,0,0,1"}, 10, {"0,0,0", "3,0,0"});
  checkColocation({"0,0,0", "3,0,0"}, 10, {"0,0,0", "3,0,0"});
  checkColocation({"0,0,0", "30,0,0,1"}, 10, {"0,0,0", "30,0,0"});
  checkColocation({"0,0,0,1", "30,0,0"}, 10, {"0,0,0", "30,0,0"});
  // Three close points without vertices: the middle one goes.
  checkColocation({"0,0,0", "3,0,0", "6,0,0"}, 10, {"0,0,0", "6,0,0"});
  // Two close points at the end, neither a vertex: both stay.
  checkColocation({"0,0,0", "50,0,0", "53,0,0"}, 10, {"0,0,0", "50,0,0", "53,0,0"});
  // Only one predecessor of a vertex last point goes, though both lie within 10 of it.
  checkColocation({"0,0,0", "10,0,0", "5,8,0,1"}, 10, {"0,0,0", "5,8,0"});
}

TEST(CoLocationFilter, AnchorsAndVertices) {
  // Each point is measured against the anchor, not its predecessor.
  checkColocation({"0,0,0", "4,0,0", "8,0,0", "12,0,0", "16,0,0", "40,0,0"}, 10,
                  {"0,0,0", "12,0,0", "40,0,0"});
  // A distance equal to the tolerance is not close.
  checkColocation({"0,0,0", "6,0,8", "20,0,8"}, 10, {"0,0,0", "6,0,8", "20,0,8"});
  // A vertex that keeps removing successors removes one predecessor per pass.
  checkColocation({"0,0,0", "10,0,0", "5,8,0,1", "5,12,0", "5,40,0"}, 10, {"5,8,0", "5,40,0"});
  // Without a successor to remove, the vertex removes one predecessor only.
  checkColocation({"0,0,0", "10,0,0", "5,8,0,1", "5,40,0"}, 10, {"0,0,0", "5,8,0", "5,40,0"});
  // Elevation counts: far apart in z, close in plan.
  checkColocation({"0,0,0", "1,0,30", "2,0,0"}, 10, {"0,0,0", "1,0,30", "2,0,0"});
}

TEST(CoLocationFilter, CoincidentPointsAndToleranceNotAboveZero) {
  checkColocation({"0,0,0", "0.0,0,0", "0.00,0,0", "0,0.0,0"}, 10, {"0,0,0", "0,0.0,0"});
  checkColocation({"0,0,0", "0.0,0,0", "0.00,0,0", "0,0.0,0"}, 0,
                  {"0,0,0", "0.0,0,0", "0.00,0,0", "0,0.0,0"});
  checkColocation({"0,0,0", "1,0,0", "2,0,0"}, -5, {"0,0,0", "1,0,0", "2,0,0"});
  checkColocation({"0,0,0,1", "0.0,0,0", "9,0,0,1", "9.0,0,0"}, 0,
                  {"0,0,0", "0.0,0,0", "9,0,0", "9.0,0,0"});
}
