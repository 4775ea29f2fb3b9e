// The slope filter: which interior points of a surface line survive thinning where the ground
// slope hardly changes, with vertices and the two ends spared.
#include "slopeFilter.h"
#include "thinningCheck.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {
void checkSlope(std::initializer_list<const char *> lines, double tolerance,
                const std::vector<std::string_view> &remaining) {
  checkThinning(slopeFilter, lines, tolerance, remaining);
}

constexpr double defaultSlope = 0.0005;
} // namespace

TEST(SlopeFilter, WorkedExample) {
  checkSlope({"0,0,1.00,1", "10,0,1.10", "20,0,1.20", "30,0,1.30", "40,0,2.30", "50,0,2.30,1"},
             defaultSlope, {"0,0,1.00", "30,0,1.30", "40,0,2.30", "50,0,2.30"});
}

TEST(SlopeFilter, ShortLines) {
  checkSlope({"0,0,0"}, defaultSlope, {"0,0,0"});
  checkSlope({"0,0,0", "10,0,1"}, defaultSlope, {"0,0,0", "10,0,1"});
  // Three points: the middle one is tested once against the ends.
  checkSlope({"0,0,0", "10,0,1", "20,0,2"}, defaultSlope, {"0,0,0", "20,0,2"});
  checkSlope({"0,0,0", "10,0,1,1", "20,0,2"}, defaultSlope, {"0,0,0", "10,0,1", "20,0,2"});
  checkSlope({"0,0,0", "10,0,1", "20,0,5"}, defaultSlope, {"0,0,0", "10,0,1", "20,0,5"});
}

TEST(SlopeFilter, PeaksTroughsAndZeroRuns) {
  checkSlope({"0,0,0", "10,0,1", "20,0,0"}, defaultSlope, {"0,0,0", "10,0,1", "20,0,0"});
  checkSlope({"0,0,1", "10,0,0", "20,0,1"}, defaultSlope, {"0,0,1", "10,0,0", "20,0,1"});
  // A point on its neighbour in plan stays, whatever the elevations.
  checkSlope({"0,0,0", "0,0,5", "10,0,6"}, defaultSlope, {"0,0,0", "0,0,5", "10,0,6"});
  checkSlope({"0,0,0", "10,0,1", "10.0,0,1", "20,0,2"}, defaultSlope,
             {"0,0,0", "10,0,1", "10.0,0,1", "20,0,2"});
}

TEST(SlopeFilter, StraightGrades) {
  checkSlope({"0,0,0", "10,0,1", "20,0,2", "30,0,3"}, defaultSlope, {"0,0,0", "30,0,3"});
  // Runs are measured in plan, in x and y.
  checkSlope({"0,0,0", "3,4,1", "6,8,2"}, defaultSlope, {"0,0,0", "6,8,2"});
  // A tolerance of 0 or less keeps an exactly straight grade.
  checkSlope({"0,0,0", "10,0,1", "20,0,2", "30,0,3"}, 0, {"0,0,0", "10,0,1", "20,0,2", "30,0,3"});
  checkSlope({"0,0,0", "10,0,1", "20,0,2"}, -1, {"0,0,0", "10,0,1", "20,0,2"});
  // A change of slope equal to the tolerance is not less than it.
  checkSlope({"0,0,0", "10,0,0", "20,0,1"}, 0.1, {"0,0,0", "10,0,0", "20,0,1"});
  checkSlope({"0,0,0", "10,0,0", "20,0,1"}, 0.11, {"0,0,0", "20,0,1"});
  // A vertex on the grade splits the thinning into both sides.
  checkSlope({"0,0,0", "10,0,1", "20,0,2,1", "30,0,3", "40,0,4"}, defaultSlope,
             {"0,0,0", "20,0,2", "40,0,4"});
  // Each comparison is against the last point kept: a slow bend accumulates.
  checkSlope({"0,0,0", "10,0,1", "20,0,2.004", "30,0,3.012"}, defaultSlope,
             {"0,0,0", "20,0,2.004", "30,0,3.012"});
}
