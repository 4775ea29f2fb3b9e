// Point records: how a surface line or cut line is split into fields, which coordinates, decimal
// counts, vertex flag and validity it yields, which text is kept to write the point back, and
// the distances between records.
#include "pointRecords.h"
#include "pointOutput.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
// The precision of a coordinate that holds no value.
constexpr int undef = -2;

// The line with its tabs and carriage returns made visible, for failure messages.
std::string shown(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return "\"" + out + "\"";
}

void checkCoordinate(const char *name, const VelDouble &v, double value, int precision) {
  // SCOPED_TRACE names the coordinate, so a failure says which of x, y or z went wrong.
  SCOPED_TRACE(name);
  EXPECT_EQ(v.precision(), precision);
  // A coordinate without a value has no value worth comparing, so only its undefined state is
  // checked. Every other precision requires a defined value equal to the expected one.
  if (precision == undef) {
    EXPECT_EQ(v.isDefined(), 0);
  } else {
    EXPECT_EQ(v.isDefined(), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(v), value);
  }
}

// One row: a surface point line and every field of the record built from it. A precision of
// `undef` means the coordinate is expected to hold no value (its value argument is ignored).
void checkSurface(std::string_view line, double x, int xPrecision, double y, int yPrecision,
                  double z, int zPrecision, int vertex, int valid, std::string_view text) {
  SCOPED_TRACE("surface line " + shown(line));
  // `kept` must outlive `point`; `kept` is also compared against the original line afterwards.
  const std::string kept(line); // the record views its line
  const ptIn3space point(kept);
  checkCoordinate("x", point.x, x, xPrecision);
  checkCoordinate("y", point.y, y, yPrecision);
  checkCoordinate("z", point.z, z, zPrecision);
  EXPECT_EQ(point.vertex, vertex);
  EXPECT_EQ(point.valid, valid);
  EXPECT_EQ(point.text, text);
  // Building the record must leave its line unchanged. The record only views the line and never
  // rewrites it.
  EXPECT_EQ(kept, line);
}

// One row for a cut-line point.
void checkCut(std::string_view line, double x, int xPrecision, double y, int yPrecision, int valid,
              std::string_view text) {
  SCOPED_TRACE("cut line " + shown(line));
  const std::string kept(line);
  const ptIn2space point(kept);
  checkCoordinate("x", point.x, x, xPrecision);
  checkCoordinate("y", point.y, y, yPrecision);
  EXPECT_EQ(point.valid, valid);
  EXPECT_EQ(point.text, text);
  EXPECT_EQ(kept, line);
}

// Only validity is settled for lines that lack a coordinate's field.
void checkSurfaceInvalid(std::string_view line) {
  SCOPED_TRACE("surface line " + shown(line));
  const std::string kept(line);
  // `kept` must outlive the temporary record, which it does, since the record dies at the end of
  // this full expression.
  EXPECT_EQ(ptIn3space(kept).valid, 0);
}

void checkCutInvalid(std::string_view line) {
  SCOPED_TRACE("cut line " + shown(line));
  const std::string kept(line);
  EXPECT_EQ(ptIn2space(kept).valid, 0);
}

// A surface point's vertex flag and text for a tail after "10.5, 20.5, 3.0, ".
void checkTail(std::string_view tail, int vertex) {
  // None of the tails holds a comma, so the last comma is always the one before the tail. The kept
  // text is therefore "10.5, 20.5, 3.0" whatever the tail. For example, "1 abc" gives "10.5, 20.5,
  // 3.0, 1 abc".
  const std::string line = "10.5, 20.5, 3.0, " + std::string(tail);
  checkSurface(line, 10.5, 1, 20.5, 1, 3.0, 1, vertex, 1, "10.5, 20.5, 3.0");
}
} // namespace

TEST(PointSurfaceRecord, TypicalLines) {
  checkSurface("10.5, 20.5, 3.0", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5, 20.5, 3.0");
  checkSurface("  10.5, 20.5, 3.0   ", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "  10.5, 20.5, 3.0   ");
  checkSurface("10.5 20.5 3.0", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5 20.5 3.0");
  // An empty field between two commas is passed over, so three numbers still fill x, y and z.
  checkSurface("10.5,,20.5 ,3.0", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5,,20.5 ,3.0");
  checkSurface("10.5, 20.5, 3.0, 1", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5, 20.5, 3.0, 1.0", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  // A tail other than 1 still leaves the record valid; only the vertex flag drops to 0.
  checkSurface("10.5, 20.5, 3.0, 2", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5, 20.5, 3.0");
  // Two tail fields: the cut falls before the last comma, so the first tail field ", 1" stays in
  // the text.
  checkSurface("10.5, 20.5, 3.0, 1, 7", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0, 1");
  // A trailing comma leaves z without a value and the record invalid, and the whole line is kept
  // as text.
  checkSurface("10.5, 20.5, 3.0,", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, 3.0,");
  checkSurface("10.5, 20.5, x", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, x");
}

TEST(PointSurfaceRecord, DecimalCountsFollowTheText) {
  // The decimal count is the number of digits written after the point, trailing zeros included. So
  // "2.50" counts 2, "12" counts 0 and "-.5" counts 1.
  checkSurface("12, 2.50, -.5", 12, 0, 2.5, 2, -0.5, 1, 0, 1, "12, 2.50, -.5");
  // The leading tab empties the first field, so x has no value. "0.04" and "8.00" become y and z,
  // and "100" falls into the tail, cut off the text.
  checkSurface("\t0.04 8.00 100", 0, undef, 0.04, 2, 8.0, 2, 0, 0, "\t0.04 8.00");
  // "7." has no digits after the point, so it counts 0. "1/2" reads as 1, with reading stopping at
  // the slash.
  checkSurface("+3.125,7.,1/2", 3.125, 3, 7.0, 0, 1.0, 0, 0, 1, "+3.125,7.,1/2");
}

TEST(PointSurfaceRecord, LeadingTabOrCommaShiftsTheFields) {
  checkSurface("\t10.5, 20.5, 3.0", 0, undef, 10.5, 1, 20.5, 1, 0, 0, "\t10.5, 20.5");
  checkSurface(",10.5, 20.5, 3.0", 0, undef, 10.5, 1, 20.5, 1, 0, 0, ",10.5, 20.5");
  // Leading spaces alone shift nothing (see the second typical line), but a tab after them does.
  checkSurface("  \t10.5 20.5 3.0", 0, undef, 10.5, 1, 20.5, 1, 0, 0, "  \t10.5 20.5");
}

TEST(PointSurfaceRecord, TrailingTabOrCarriageReturnBelongsToTheLastField) {
  // The tab or carriage return stays inside the z field, so "3.0\t" is no number. z stays empty
  // and the record invalid.
  checkSurface("10.5, 20.5, 3.0\t", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, 3.0\t");
  checkSurface("10.5, 20.5, 3.0\r", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, 3.0\r");
  // With a tail, the tab or carriage return falls into the tail.
  checkSurface("10.5, 20.5, 3.0, 1\t", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5, 20.5, 3.0, 1\r", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5 20.5 3.0 1\r", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5 20.5 3.0");
}

TEST(PointSurfaceRecord, VertexWhenTheTailsLeadingIntegerIsOne) {
  // The tail's leading integer decides: "1.9", "01" and "+1" read as 1. "-1", "10" and "0" do not,
  // and a tail with no integer at all gives 0.
  checkTail("1.9", 1);
  checkTail("1abc", 1);
  checkTail("01", 1);
  checkTail("+1", 1);
  checkTail("1 abc", 1);
  checkTail("abc", 0);
  checkTail("-1", 0);
  checkTail("0", 0);
  checkTail("2", 0);
  checkTail("10", 0);
}

TEST(PointSurfaceRecord, TextOfATailNotAfterTheLastComma) {
  // No comma between the last coordinate and the tail: cut right after the last coordinate.
  checkSurface("10.5 20.5 3.0 1", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5 20.5 3.0");
  checkSurface("  10.5, 20.5, 3.0 1", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "  10.5, 20.5, 3.0");
  checkSurface("  10.5 20.5 3.0\t1   ", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "  10.5 20.5 3.0");
  checkSurface("10.5, 20.5, 3.0 2", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5, 20.5, 3.0");
  // The last comma stands after the last coordinate: cut before it.
  checkSurface("10.5, 20.5, 3.0 2, 7", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5, 20.5, 3.0 2");
  // The text keeps the space between 3.0 and the comma, because the cut is made just before the
  // comma.
  checkSurface("10.5, 20.5, 3.0 ,1", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0 ");
}

TEST(PointSurfaceRecord, TooFewFieldsIsInvalid) {
  checkSurfaceInvalid("10.5");
  checkSurfaceInvalid("10.5,");
  checkSurfaceInvalid("10.5, 20.5");
  // Trailing blanks after the second comma give no third field.
  checkSurfaceInvalid("10.5, 20.5, ");
  checkSurfaceInvalid("10.5 20.5\t");
  checkSurfaceInvalid("SURFACE LINE:");
}

TEST(PointCutRecord, TypicalLines) {
  // A cut line needs only x and y. Anything after them is tail: it never affects validity, as "x"
  // shows, and it is cut from the text by the same rules as for surface lines.
  checkCut("10.5, 20.5", 10.5, 1, 20.5, 1, 1, "10.5, 20.5");
  checkCut("10.5,20.5", 10.5, 1, 20.5, 1, 1, "10.5,20.5");
  checkCut("  0.04, 8.00  ", 0.04, 2, 8.0, 2, 1, "  0.04, 8.00  ");
  checkCut("20, 8", 20, 0, 8, 0, 1, "20, 8");
  checkCut("10.5, 20.5, 4", 10.5, 1, 20.5, 1, 1, "10.5, 20.5");
  checkCut("10.5, 20.5, x", 10.5, 1, 20.5, 1, 1, "10.5, 20.5");
  // With two tail fields the cut falls before the last comma, so ", 4" stays in the text.
  checkCut("10.5, 20.5, 4, 5", 10.5, 1, 20.5, 1, 1, "10.5, 20.5, 4");
  checkCut("10.5 20.5 4", 10.5, 1, 20.5, 1, 1, "10.5 20.5");
  checkCut("  10.5, 20.5 4", 10.5, 1, 20.5, 1, 1, "  10.5, 20.5");
  checkCut("10.5, abc", 10.5, 1, 0, undef, 0, "10.5, abc");
}

TEST(PointCutRecord, LeadingAndTrailingSeparators) {
  // The tab empties the x field, so 10.5 lands in y and 20.5 in the tail. The text is cut before
  // the last comma, leaving "\t10.5".
  checkCut("\t10.5, 20.5", 0, undef, 10.5, 1, 0, "\t10.5");
  checkCut("10.5, 20.5\t", 10.5, 1, 0, undef, 0, "10.5, 20.5\t");
  checkCut("10.5, 20.5\r", 10.5, 1, 0, undef, 0, "10.5, 20.5\r");
  // The carriage return falls into the tail here, so y reads and the record stays valid.
  checkCut("10.5, 20.5, 4\r", 10.5, 1, 20.5, 1, 1, "10.5, 20.5");
}

TEST(PointCutRecord, TooFewFieldsIsInvalid) {
  checkCutInvalid("10.5");
  checkCutInvalid("10.5,");
  checkCutInvalid("10.5 ,  ");
  checkCutInvalid("CUT LINE:");
}

TEST(PointCutRecord, DefaultHoldsNothing) {
  const ptIn2space point;
  EXPECT_EQ(point.x.isDefined(), 0);
  EXPECT_EQ(point.y.isDefined(), 0);
  EXPECT_EQ(point.valid, 0);
  EXPECT_TRUE(point.text.empty());
}

TEST(PointDistance, InSpaceAndInPlan) {
  // The lines are named strings so that they outlive the records, which view them.
  const std::string origin = "0, 0, 0";
  const std::string far = "3, 4, 12";
  const std::string shifted = "-1, -1, -1";
  const std::string shiftedFar = "2, 3, 11";
  const std::string cutLine = "3, 4";
  const ptIn3space a(origin), b(far), c(shifted), d(shiftedFar);
  const ptIn2space cut(cutLine);

  EXPECT_EQ(pt2ptDist3D(&a, &a), 0.0);
  EXPECT_EQ(pt2ptDist2D(&a, &a), 0.0);
  // The squares are 9 + 16 + 144 = 169, whose root is exactly 13. Exact equality therefore holds,
  // and the 2D case gives sqrt(25) = 5 likewise.
  EXPECT_EQ(pt2ptDist3D(&a, &b), 13.0);
  EXPECT_EQ(pt2ptDist3D(&b, &a), 13.0);
  // Shifting both points by the same amount leaves the differences at (3, 4, 12), so the distance
  // is 13 again.
  EXPECT_EQ(pt2ptDist3D(&c, &d), 13.0);
  EXPECT_EQ(pt2ptDist2D(&a, &b), 5.0);
  EXPECT_EQ(pt2ptDist2D(&b, &a), 5.0);
  EXPECT_EQ(pt2ptDist2D(&d, &c), 5.0);
  // The plan distance also takes a cut point. The cut point "3, 4" shares b's x and y, so b is 0
  // from it.
  EXPECT_EQ(pt2ptDist2D(&a, &cut), 5.0);
  EXPECT_EQ(pt2ptDist2D(&b, &cut), 0.0);
}

namespace {
// Builds a surface list from lines, each with its place among the cross-section's lines and
// whether its line ended in a carriage return.
struct PlacedLine {
  std::string line;
  // This is the line's place among the cross-section's lines, against which the unreadable lines'
  // places are set when writing.
  std::size_t order;
  // When set, the point is written ending in "\r\n" rather than "\n".
  bool carriageReturn;
};

void addPoints(RWTIsvDlist<ptIn3space> &list, const std::vector<PlacedLine> &lines) {
  for (const PlacedLine &placed : lines) {
    auto *point = new (std::nothrow) ptIn3space(placed.line);
    // ASSERT_NE returns from this function on failure, so no null pointer is ever appended.
    ASSERT_NE(point, nullptr);
    point->order = placed.order;
    point->carriageReturn = placed.carriageReturn;
    list.append(point);
  }
}
} // namespace

TEST(PointOutput, SurfaceLineInInputOrderWithItsLineEnds) {
  // The points sit at places 0, 1 and 3, and the unreadable lines at 2 and 4. Output follows place
  // order, so each unreadable line lands between the points around it.
  const std::vector<PlacedLine> lines = {
      {"  10.5, 20.5, 3.0", 0, false},
      {"11.0, 21.0, 3.5, 1", 1, true},
      {"2.50, 1, 1", 3, false},
  };
  RWTIsvDlist<ptIn3space> list;
  addPoints(list, lines);
  const std::vector<UnreadableLine> unreadable = {{2, "not a point"}, {4, "late junk\r"}};

  std::string written;
  LineWriter out(written);
  writeSurfaceLine(out, list, unreadable);
  out.flush();
  // Point lines are written as their kept text, so "11.0, 21.0, 3.5, 1" loses its tail. An
  // unreadable line keeps its own "\r" and gets "\n" added.
  EXPECT_EQ(written, "  10.5, 20.5, 3.0\n"
                     "11.0, 21.0, 3.5\r\n"
                     "not a point\n"
                     "2.50, 1, 1\n"
                     "late junk\r\n");
  // Writing leaves all three points in the list.
  EXPECT_EQ(list.entries(), 3U);
}

TEST(PointOutput, UnreadableLinesBeforeTheFirstPointAndEmptyLists) {
  const std::vector<PlacedLine> lines = {{"1.0, 2.0, 3.0", 1, false}};
  RWTIsvDlist<ptIn3space> list;
  addPoints(list, lines);
  // An unreadable line at place 0 comes before the point at place 1, with its leading space kept.
  const std::vector<UnreadableLine> unreadable = {{0, " junk"}};
  std::string written;
  LineWriter out(written);
  writeSurfaceLine(out, list, unreadable);
  out.flush();
  EXPECT_EQ(written, " junk\n1.0, 2.0, 3.0\n");

  RWTIsvDlist<ptIn3space> empty;
  std::string nothing;
  LineWriter quiet(nothing);
  // An empty list with no unreadable lines writes nothing at all.
  writeSurfaceLine(quiet, empty, {});
  quiet.flush();
  EXPECT_EQ(nothing, "");
}

TEST(PointOutput, CutPointWritesItsText) {
  const std::string line = "  10.5, 20.5, 4";
  const ptIn2space point(line);
  std::ostringstream os;
  os << point;
  // Streaming a cut point writes its kept text: the leading spaces stay and the tail ", 4" is
  // gone.
  EXPECT_EQ(os.str(), "  10.5, 20.5");
}
