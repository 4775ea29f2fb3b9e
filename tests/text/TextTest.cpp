// The text types' published API: RWCString searches, cuts and case change, and RWCRegexp with
// character-class patterns such as those that split a point line into numbers.
#include "RWCRegexp.h"
#include "RWCString.h"
#include "printEscaped.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The copy goes through RWCString's conversion to std::string_view, so gtest can compare and print
// the result as ordinary text.
std::string str(const RWCString &s) {
  return std::string(std::string_view(s));
}

TEST(TextString, BasicsAndComparison) {
  RWCString empty;
  EXPECT_TRUE(empty.isNull());
  EXPECT_EQ(empty.length(), 0u);
  // A default-constructed string is null and empty, yet data() gives a terminated empty text
  // rather than a null pointer.
  EXPECT_STREQ(empty.data(), "");

  RWCString s("a b\tc");
  EXPECT_FALSE(s.isNull());
  EXPECT_EQ(s.length(), 5u);
  EXPECT_STREQ(s.data(), "a b\tc"); // terminated
  EXPECT_TRUE(s == "a b\tc");
  EXPECT_FALSE(s == "a b\tC");
  EXPECT_FALSE(s == "a b\t");

  // Changing the copy's case leaves the original unchanged.
  RWCString copy = s;
  copy.toUpper();
  EXPECT_EQ(str(s), "a b\tc");
  EXPECT_EQ(str(copy), "A B\tC");
}

struct IndexCase {
  std::string_view text;
  std::string_view pattern;
  std::size_t start;
  std::size_t position;
};

void PrintTo(const IndexCase &c, std::ostream *os) {
  printEscaped(c.text, os);
  *os << " pattern ";
  printEscaped(c.pattern, os);
  *os << " from " << c.start;
}

class TextIndex : public ::testing::TestWithParam<IndexCase> {};

// index returns the first position at or after start where the pattern begins, or RW_NPOS.
// contains must agree with it when the search starts at 0.
TEST_P(TextIndex, ExactCaseSensitiveSearch) {
  const IndexCase &c = GetParam();
  RWCString s(c.text);
  EXPECT_EQ(s.index(c.pattern, c.start), c.position);
  if (c.start == 0) {
    EXPECT_EQ(s.contains(c.pattern), c.position != RW_NPOS);
  }
}

// "bc" from 2 finds 4. From 5 only "c" is left, which gives RW_NPOS. "BC" shows that the search is
// case sensitive, and a pattern longer than the text never matches.
INSTANTIATE_TEST_SUITE_P(
    Text, TextIndex,
    ::testing::Values(IndexCase{"abcabc", "bc", 0, 1}, IndexCase{"abcabc", "bc", 2, 4},
                      IndexCase{"abcabc", "bc", 5, RW_NPOS}, IndexCase{"abcabc", "x", 0, RW_NPOS},
                      IndexCase{"abcabc", "BC", 0, RW_NPOS}, IndexCase{"abcabc", "abc", 0, 0},
                      IndexCase{"ab", "abc", 0, RW_NPOS}, IndexCase{"END: a:b", ":", 0, 3},
                      IndexCase{"END: a:b", ":", 4, 6}, IndexCase{"no colon", ":", 0, RW_NPOS},
                      IndexCase{"", ":", 0, RW_NPOS}, IndexCase{"x.y.z", ".", 0, 1}));

// s(start, count) copies count bytes from start. A count of 0, or a start of RW_NPOS, gives an
// empty string, so a failed search's result can be passed in unchecked.
TEST(TextString, SubstringByStartAndCount) {
  RWCString s("abcdef");
  EXPECT_EQ(str(s(2, 3)), "cde");
  EXPECT_EQ(str(s(0, 6)), "abcdef");
  EXPECT_EQ(str(s(5, 1)), "f");
  EXPECT_EQ(str(s(3, 0)), "");
  EXPECT_EQ(str(s(RW_NPOS, 3)), "");
  EXPECT_EQ(str(s(s.index("x"), 2)), ""); // a failed search as the start
  EXPECT_EQ(str(s), "abcdef");            // the source is unchanged
}

// remove(pos) cuts everything from pos on; remove(pos, n) deletes n bytes at pos. Both return the
// string itself. Cutting from 0 leaves a null string.
TEST(TextString, RemoveCutsOrDeletes) {
  RWCString cut("abcdef");
  EXPECT_EQ(&cut.remove(3), &cut);
  EXPECT_EQ(str(cut), "abc");
  cut.remove(0);
  EXPECT_TRUE(cut.isNull());

  RWCString middle("abcdef");
  EXPECT_EQ(&middle.remove(1, 2), &middle);
  EXPECT_EQ(str(middle), "adef");
  // "adef" loses "ef" to become "ad", then loses "a" to become "d".
  middle.remove(2, 2);
  EXPECT_EQ(str(middle), "ad");
  middle.remove(0, 1);
  EXPECT_EQ(str(middle), "d");
}

TEST(TextString, ToUpperChangesOnlyAToZ) {
  // The neighbours of the letter ranges, digits, blanks, tabs and bytes above 127 stay.
  RWCString s("az AZ @[`{ 09\t\xe0\xe9\xff\xb5-_");
  EXPECT_EQ(&s.toUpper(), &s);
  EXPECT_EQ(str(s), "AZ AZ @[`{ 09\t\xe0\xe9\xff\xb5-_");

  std::string all;
  // Bytes 1 through 255 are used; zero is left out.
  for (int c = 1; c < 256; ++c)
    all.push_back(static_cast<char>(c));
  RWCString every(all);
  every.toUpper();
  std::string_view upper = every;
  ASSERT_EQ(upper.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    char c = all[i];
    // Only 'a' to 'z' drop by 32. Where char is signed, bytes above 127 are negative and fall
    // outside the range.
    char expected = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    // i + 1 is the byte's value.
    EXPECT_EQ(upper[i], expected) << "byte " << i + 1;
  }
}

TEST(TextString, WriteHonoursFieldWidthThenResetsIt) {
  std::ostringstream os;
  // setw(6) pads "ab" on the left to "    ab". The width then resets to 0, so "cd" is written
  // unpadded.
  os << std::setw(6) << RWCString("ab") << '|' << RWCString("cd") << '|';
  os << std::left << std::setw(5) << RWCString("x") << '|';
  // An empty string still fills its whole width with the fill character, and a width of 2 does not
  // cut "long".
  os << std::right << std::setfill('.') << std::setw(3) << RWCString() << '|';
  os << std::setw(2) << RWCString("long") << '|';
  EXPECT_EQ(os.str(), "    ab|cd|x    |...|long|");
}

struct MatchCase {
  const char *pattern;
  std::string_view text;
  std::size_t start;
  std::size_t position;
  std::size_t length; // ignored when nothing matched
};

void PrintTo(const MatchCase &c, std::ostream *os) {
  *os << "pattern ";
  printEscaped(c.pattern, os);
  *os << " text ";
  printEscaped(c.text, os);
  *os << " from " << c.start;
}

class TextPattern : public ::testing::TestWithParam<MatchCase> {};

// find gives a match's position and length. index with the same pattern must report the same
// position.
TEST_P(TextPattern, LeftmostMatchAtOrAfterStart) {
  const MatchCase &c = GetParam();
  RWCRegexp re(c.pattern);
  RWCMatch m = re.find(c.text, c.start);
  EXPECT_EQ(m.position, c.position);
  if (c.position != RW_NPOS) {
    EXPECT_EQ(m.length, c.length);
  }
  EXPECT_EQ(RWCString(c.text).index(re, c.start), c.position);
}

// word matches one character that is not a blank, tab or newline; field also excludes a comma;
// separator matches a run of one or more of all four.
constexpr const char *word = "[^ \t\n]";
constexpr const char *field = "[^ \t\n,]";
constexpr const char *separator = "[ \t\n,]+";

// Bytes above 127, such as "\xe9", count as word characters. A start inside a separator run
// matches from that start: "a ,\n\tb " from 2 gives 2 with length 3, and from 5 it gives the final
// blank at 6.
INSTANTIATE_TEST_SUITE_P(
    Text, TextPattern,
    ::testing::Values(
        // Anything but a blank, tab or newline: one character.
        MatchCase{word, "  \t\nx y", 0, 4, 1}, MatchCase{word, "abc", 0, 0, 1},
        MatchCase{word, "a b", 1, 2, 1}, MatchCase{word, " \t\n", 0, RW_NPOS, 0},
        MatchCase{word, "", 0, RW_NPOS, 0}, MatchCase{word, " ,", 0, 1, 1},
        MatchCase{word, " \xe9", 0, 1, 1}, MatchCase{word, "ab", 2, RW_NPOS, 0},
        // Also not a comma.
        MatchCase{field, ",, a", 0, 3, 1}, MatchCase{field, "1,2", 1, 2, 1},
        MatchCase{field, " ,\t,\n", 0, RW_NPOS, 0}, MatchCase{field, "-5", 0, 0, 1},
        // A run of one or more separators: the longest run from the leftmost start.
        MatchCase{separator, "12, \t34", 0, 2, 3}, MatchCase{separator, "1 2", 0, 1, 1},
        MatchCase{separator, "12,,", 0, 2, 2}, MatchCase{separator, "1234", 0, RW_NPOS, 0},
        MatchCase{separator, " , x", 0, 0, 3}, MatchCase{separator, "a ,\n\tb ", 2, 2, 3},
        MatchCase{separator, "a ,\n\tb ", 5, 6, 1}, MatchCase{separator, "a\n", 0, 1, 1},
        MatchCase{separator, "1;2", 0, RW_NPOS, 0}));

TEST(TextPattern, SplitsAPointLine) {
  // How a caller walks a line: find a field start, then the separator run after it.
  RWCString line(" 12.5,\t3.25  , -7 \n");
  RWCRegexp fieldStart(field);
  RWCRegexp sep(separator);
  std::string fields;
  // The walk begins at 1, the first byte of "12.5"; the leading blank is skipped.
  std::size_t at = line.index(fieldStart, 0);
  for (int guard = 0; at != RW_NPOS && guard < 10; ++guard) { // no endless walk on a fault
    std::size_t end = line.index(sep, at);
    // A field with no separator after it runs to the end of the line.
    std::size_t n = end == RW_NPOS ? line.length() - at : end - at;
    fields += str(line(at, n)) + "|";
    // After "-7", the trailing " \n" holds no field start, so the walk ends.
    at = end == RW_NPOS ? RW_NPOS : line.index(fieldStart, end);
  }
  EXPECT_EQ(fields, "12.5|3.25|-7|");
}

} // namespace
