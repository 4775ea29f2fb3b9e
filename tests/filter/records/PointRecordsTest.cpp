// Point records: how a surface line or cut line is split into fields, which coordinates, decimal
// counts, vertex flag and validity it yields, which text is kept to write the point back, and
// the distances between records.
#include "pointRecords.h"
#include "pointOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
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
  SCOPED_TRACE(name);
  EXPECT_EQ(v.precision(), precision);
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
  const ptIn3space point(line);
  checkCoordinate("x", point.xValue(), x, xPrecision);
  checkCoordinate("y", point.yValue(), y, yPrecision);
  // The record keeps no decimals for z.
  checkCoordinate("z", VelDouble(point.z, zPrecision == undef ? undef : -1), z,
                  zPrecision == undef ? undef : -1);
  EXPECT_EQ(point.vertex, vertex);
  EXPECT_EQ(point.valid, valid);
  EXPECT_EQ(point.textIn(line), text);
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
  EXPECT_EQ(ptIn3space(line).valid, 0);
}

void checkCutInvalid(std::string_view line) {
  SCOPED_TRACE("cut line " + shown(line));
  const std::string kept(line);
  EXPECT_EQ(ptIn2space(kept).valid, 0);
}

// A surface point's vertex flag and text for a tail after "10.5, 20.5, 3.0, ".
void checkTail(std::string_view tail, int vertex) {
  const std::string line = "10.5, 20.5, 3.0, " + std::string(tail);
  checkSurface(line, 10.5, 1, 20.5, 1, 3.0, 1, vertex, 1, "10.5, 20.5, 3.0");
}
} // namespace

TEST(PointSurfaceRecord, TypicalLines) {
  checkSurface("10.5, 20.5, 3.0", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5, 20.5, 3.0");
  checkSurface("  10.5, 20.5, 3.0   ", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "  10.5, 20.5, 3.0   ");
  checkSurface("10.5 20.5 3.0", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5 20.5 3.0");
  checkSurface("10.5,,20.5 ,3.0", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5,,20.5 ,3.0");
  checkSurface("10.5, 20.5, 3.0, 1", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5, 20.5, 3.0, 1.0", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5, 20.5, 3.0, 2", 10.5, 1, 20.5, 1, 3.0, 1, 0, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5, 20.5, 3.0, 1, 7", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0, 1");
  checkSurface("10.5, 20.5, 3.0,", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, 3.0,");
  checkSurface("10.5, 20.5, x", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, x");
}

TEST(PointSurfaceRecord, DecimalCountsFollowTheText) {
  checkSurface("12, 2.50, -.5", 12, 0, 2.5, 2, -0.5, 1, 0, 1, "12, 2.50, -.5");
  checkSurface("\t0.04 8.00 100", 0, undef, 0.04, 2, 8.0, 2, 0, 0, "\t0.04 8.00");
  checkSurface("+3.125,7.,1/2", 3.125, 3, 7.0, 0, 1.0, 0, 0, 1, "+3.125,7.,1/2");
}

TEST(PointSurfaceRecord, LeadingTabOrCommaShiftsTheFields) {
  checkSurface("\t10.5, 20.5, 3.0", 0, undef, 10.5, 1, 20.5, 1, 0, 0, "\t10.5, 20.5");
  checkSurface(",10.5, 20.5, 3.0", 0, undef, 10.5, 1, 20.5, 1, 0, 0, ",10.5, 20.5");
  checkSurface("  \t10.5 20.5 3.0", 0, undef, 10.5, 1, 20.5, 1, 0, 0, "  \t10.5 20.5");
}

TEST(PointSurfaceRecord, TrailingTabOrCarriageReturnBelongsToTheLastField) {
  checkSurface("10.5, 20.5, 3.0\t", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, 3.0\t");
  checkSurface("10.5, 20.5, 3.0\r", 10.5, 1, 20.5, 1, 0, undef, 0, 0, "10.5, 20.5, 3.0\r");
  // With a tail, the tab or carriage return falls into the tail.
  checkSurface("10.5, 20.5, 3.0, 1\t", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5, 20.5, 3.0, 1\r", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0");
  checkSurface("10.5 20.5 3.0 1\r", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5 20.5 3.0");
}

TEST(PointSurfaceRecord, VertexWhenTheTailsLeadingIntegerIsOne) {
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
  checkSurface("10.5, 20.5, 3.0 ,1", 10.5, 1, 20.5, 1, 3.0, 1, 1, 1, "10.5, 20.5, 3.0 ");
}

namespace {
// A random surface line: fields of random length and sign, random separators, an optional tail
// and trailing blanks.
struct RandomLine {
  std::string x, y, z;
  std::string coordinates; // blanks, then x, y and z with separators between them
  std::string tail;
  std::string line; // the coordinates, the tail and blanks
};

int pick(std::mt19937_64 &rng, int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

std::string digits(std::mt19937_64 &rng, int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += static_cast<char>('0' + pick(rng, 10));
  return s;
}

std::string randomField(std::mt19937_64 &rng) {
  std::string s = std::string(pick(rng, 4) == 0 ? "-" : "") + digits(rng, pick(rng, 22));
  if (pick(rng, 4) != 0)
    s += "." + digits(rng, pick(rng, 24));
  return s == "" || s == "-" || s == "." || s == "-." ? s + "7" : s;
}

RandomLine randomSurfaceLine(std::mt19937_64 &rng) {
  static const char *const separators[] = {",", ", ", " ", "\t", " ,\t", "  "};
  static const char *const tails[] = {"", ",1", ", 1", " 1", ",0", ",2", ", 1, 9", " +01"};
  RandomLine r;
  r.x = randomField(rng);
  r.y = randomField(rng);
  r.z = randomField(rng);
  r.tail = tails[pick(rng, 8)];
  r.coordinates = std::string(static_cast<std::size_t>(pick(rng, 4)), ' ') + r.x;
  r.coordinates += separators[pick(rng, 6)] + r.y;
  r.coordinates += separators[pick(rng, 6)] + r.z;
  r.line = r.coordinates + r.tail + std::string(static_cast<std::size_t>(pick(rng, 3)), ' ');
  return r;
}

int decimalsOf(const std::string &field) {
  std::size_t point = field.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(field.size() - point - 1);
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::size_t digitCount(const std::string &field) {
  return static_cast<std::size_t>(
      std::count_if(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }));
}
} // namespace

// The one-pass reading of common lines gives what reading each field as a VelDouble gives,
// which agrees with atof bit for bit.
TEST(PointSurfaceRecord, RandomLinesAgreeWithAtofBitForBit) {
  std::mt19937_64 rng(2026);
  for (int n = 0; n < 100000; ++n) {
    const RandomLine r = randomSurfaceLine(rng);
    SCOPED_TRACE(shown(r.line));
    const ptIn3space point(r.line);
    ASSERT_EQ(point.valid, 1);
    ASSERT_TRUE(sameBits(point.x, std::atof(r.x.c_str())) &&
                sameBits(point.y, std::atof(r.y.c_str())) &&
                sameBits(point.z, std::atof(r.z.c_str())));
    ASSERT_EQ(point.xDecimals, decimalsOf(r.x));
    ASSERT_EQ(point.yDecimals, decimalsOf(r.y));
    const std::string &tail = r.tail;
    ASSERT_EQ(point.vertex,
              tail == ",1" || tail == ", 1" || tail == " 1" || tail == ", 1, 9" || tail == " +01"
                  ? 1
                  : 0);
    // Without a tail the whole line is the text; with one, the text ends at the line's last
    // comma when the tail holds one, else at the end of z.
    std::string text = tail.empty() ? r.line : r.coordinates;
    if (std::size_t comma = tail.rfind(','); comma != std::string::npos && comma > 0)
      text = r.coordinates + tail.substr(0, comma);
    ASSERT_EQ(point.textIn(r.line), text);
  }
}

// Reading a line in place, followed by its newline and perhaps a carriage return, gives the
// record that reading it alone gives; a line of three fields of at most 15 digits, nothing after
// z, is always read so.
TEST(PointSurfaceRecord, PlainLinesReadInPlaceAsAlone) {
  std::mt19937_64 rng(2027);
  for (int n = 0; n < 100000; ++n) {
    const RandomLine r = randomSurfaceLine(rng);
    for (const char *lineEnd : {"\n", "\r\n"}) {
      const std::string text = r.line + lineEnd + "next line";
      SCOPED_TRACE(shown(text));
      ptIn3space point;
      const std::size_t length = readPlainPointLine(text, point);
      const bool plain = r.line == r.coordinates && digitCount(r.x) <= 15 &&
                         digitCount(r.y) <= 15 && digitCount(r.z) <= 15;
      if (length == 0) {
        ASSERT_FALSE(plain);
        continue;
      }
      ptIn3space alone(r.line);
      alone.carriageReturn = lineEnd[0] == '\r' ? 1 : 0;
      ASSERT_EQ(length, text.find('\n'));
      ASSERT_TRUE(sameBits(point.x, alone.x) && sameBits(point.y, alone.y) &&
                  sameBits(point.z, alone.z));
      ASSERT_EQ(point.xDecimals, alone.xDecimals);
      ASSERT_EQ(point.yDecimals, alone.yDecimals);
      ASSERT_EQ(point.lineStart, alone.lineStart);
      ASSERT_EQ(point.textSize, alone.textSize);
      ASSERT_EQ(point.vertex, alone.vertex);
      ASSERT_EQ(point.valid, alone.valid);
      ASSERT_EQ(point.carriageReturn, alone.carriageReturn);
    }
  }
}

TEST(PointSurfaceRecord, TooFewFieldsIsInvalid) {
  checkSurfaceInvalid("10.5");
  checkSurfaceInvalid("10.5,");
  checkSurfaceInvalid("10.5, 20.5");
  checkSurfaceInvalid("10.5, 20.5, ");
  checkSurfaceInvalid("10.5 20.5\t");
  checkSurfaceInvalid("SURFACE LINE:");
}

TEST(PointCutRecord, TypicalLines) {
  checkCut("10.5, 20.5", 10.5, 1, 20.5, 1, 1, "10.5, 20.5");
  checkCut("10.5,20.5", 10.5, 1, 20.5, 1, 1, "10.5,20.5");
  checkCut("  0.04, 8.00  ", 0.04, 2, 8.0, 2, 1, "  0.04, 8.00  ");
  checkCut("20, 8", 20, 0, 8, 0, 1, "20, 8");
  checkCut("10.5, 20.5, 4", 10.5, 1, 20.5, 1, 1, "10.5, 20.5");
  checkCut("10.5, 20.5, x", 10.5, 1, 20.5, 1, 1, "10.5, 20.5");
  checkCut("10.5, 20.5, 4, 5", 10.5, 1, 20.5, 1, 1, "10.5, 20.5, 4");
  checkCut("10.5 20.5 4", 10.5, 1, 20.5, 1, 1, "10.5 20.5");
  checkCut("  10.5, 20.5 4", 10.5, 1, 20.5, 1, 1, "  10.5, 20.5");
  checkCut("10.5, abc", 10.5, 1, 0, undef, 0, "10.5, abc");
}

TEST(PointCutRecord, LeadingAndTrailingSeparators) {
  checkCut("\t10.5, 20.5", 0, undef, 10.5, 1, 0, "\t10.5");
  checkCut("10.5, 20.5\t", 10.5, 1, 0, undef, 0, "10.5, 20.5\t");
  checkCut("10.5, 20.5\r", 10.5, 1, 0, undef, 0, "10.5, 20.5\r");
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
  const std::string origin = "0, 0, 0";
  const std::string far = "3, 4, 12";
  const std::string shifted = "-1, -1, -1";
  const std::string shiftedFar = "2, 3, 11";
  const ptIn3space a(origin), b(far), c(shifted), d(shiftedFar);

  EXPECT_EQ(pt2ptDist3D(a, a), 0.0);
  EXPECT_EQ(pt2ptDist2D(a, a), 0.0);
  EXPECT_EQ(pt2ptDist3D(a, b), 13.0);
  EXPECT_EQ(pt2ptDist3D(b, a), 13.0);
  EXPECT_EQ(pt2ptDist3D(c, d), 13.0);
  EXPECT_EQ(pt2ptDist2D(a, b), 5.0);
  EXPECT_EQ(pt2ptDist2D(b, a), 5.0);
  EXPECT_EQ(pt2ptDist2D(d, c), 5.0);
}

namespace {
// A surface line's lines stored one after another, as the reader stores them: points become
// records, other lines unreadable lines.
struct StoredLines {
  std::string lines;
  RWTIsvDlist<ptIn3space> points;
  std::vector<UnreadableLine> unreadable;

  void point(std::string_view text, bool carriageReturn) {
    ptIn3space record(text);
    ASSERT_EQ(record.valid, 1) << text;
    record.lineStart = static_cast<std::uint32_t>(lines.size());
    record.carriageReturn = carriageReturn ? 1 : 0;
    lines += text;
    points.append(record);
  }
  void junk(std::string_view line) {
    unreadable.push_back({lines.size(), line.size()});
    lines += line;
  }
  std::string written() const {
    std::string text;
    LineWriter out(text);
    writeSurfaceLine(out, points, unreadable, lines);
    out.flush();
    return text;
  }
};
} // namespace

TEST(PointOutput, SurfaceLineInInputOrderWithItsLineEnds) {
  StoredLines stored;
  stored.point("  10.5, 20.5, 3.0", false);
  stored.point("11.0, 21.0, 3.5, 1", true);
  stored.junk("not a point");
  stored.point("2.50, 1, 1", false);
  stored.junk("late junk\r");
  EXPECT_EQ(stored.written(), "  10.5, 20.5, 3.0\n"
                              "11.0, 21.0, 3.5\r\n"
                              "not a point\n"
                              "2.50, 1, 1\n"
                              "late junk\r\n");
}

TEST(PointOutput, UnreadableLinesBeforeTheFirstPointAndEmptyLists) {
  StoredLines stored;
  stored.junk(" junk");
  stored.point("1.0, 2.0, 3.0", false);
  EXPECT_EQ(stored.written(), " junk\n1.0, 2.0, 3.0\n");
  EXPECT_EQ(StoredLines().written(), "");
}

TEST(PointOutput, CutPointWritesItsText) {
  const std::string line = "  10.5, 20.5, 4";
  const ptIn2space point(line);
  std::ostringstream os;
  os << point;
  EXPECT_EQ(os.str(), "  10.5, 20.5");
}
