// chrlnb and nindxr: texts given by a first character and a length, positions counted from 1.
#include "../code/vellib/gen/textRoutines.h"
#include "printEscaped.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct ChrlnbCase {
  std::string_view text; // the routine sees text.size() characters
  std::size_t position;
};

void PrintTo(const ChrlnbCase &c, std::ostream *os) {
  printEscaped(c.text, os);
}

class TextRoutinesChrlnb : public ::testing::TestWithParam<ChrlnbCase> {};

TEST_P(TextRoutinesChrlnb, LastNonBlankFromOne) {
  const ChrlnbCase &c = GetParam();
  std::size_t position = 12345; // must be overwritten, also with 0
  chrlnb(c.text.data(), position, c.text.size());
  EXPECT_EQ(position, c.position);
}

INSTANTIATE_TEST_SUITE_P(TextRoutines, TextRoutinesChrlnb,
                         ::testing::Values(ChrlnbCase{""sv, 0}, ChrlnbCase{"ab  "sv, 2},
                                           ChrlnbCase{" x\t"sv, 3}, ChrlnbCase{" "sv, 0},
                                           ChrlnbCase{"     "sv, 0}, ChrlnbCase{"x"sv, 1},
                                           ChrlnbCase{"  x"sv, 3}, ChrlnbCase{"a b "sv, 3},
                                           ChrlnbCase{"\0  "sv, 1}, ChrlnbCase{"\t"sv, 1}));

TEST(TextRoutinesChrlnb, LooksOnlyAtTheGivenLength) {
  // The text need not be terminated: only the first `length` characters count.
  const char text[] = {'a', 'b', ' ', ' ', 'c', 'd'};
  std::size_t position = 99;
  chrlnb(text, position, 4);
  EXPECT_EQ(position, 2u);
  chrlnb(text, position, 6);
  EXPECT_EQ(position, 6u);
  chrlnb(text + 2, position, 2);
  EXPECT_EQ(position, 0u);
}

struct NindxrCase {
  std::string_view text;
  std::string_view pattern;
  std::size_t position;
};

void PrintTo(const NindxrCase &c, std::ostream *os) {
  printEscaped(c.text, os);
  *os << " pattern ";
  printEscaped(c.pattern, os);
}

class TextRoutinesNindxr : public ::testing::TestWithParam<NindxrCase> {};

TEST_P(TextRoutinesNindxr, LastWindowThatDiffers) {
  const NindxrCase &c = GetParam();
  EXPECT_EQ(nindxr(c.text.data(), c.pattern.data(), c.text.size(), c.pattern.size()), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    TextRoutines, TextRoutinesNindxr,
    ::testing::Values(
        // Pattern longer than the text, or empty: 0.
        NindxrCase{"ab"sv, "abc"sv, 0}, NindxrCase{""sv, "a"sv, 0}, NindxrCase{"abc"sv, ""sv, 0},
        NindxrCase{""sv, ""sv, 0},
        // Every window equals the pattern: 0.
        NindxrCase{"abc"sv, "abc"sv, 0}, NindxrCase{"aaaa"sv, "aa"sv, 0},
        // Windows are tried from the last one backwards; overlapping windows count.
        NindxrCase{"abd"sv, "abc"sv, 1}, NindxrCase{"abababab"sv, "ab"sv, 6},
        NindxrCase{"xyabab"sv, "ab"sv, 4}, NindxrCase{"aax"sv, "aa"sv, 2},
        NindxrCase{"xaa"sv, "aa"sv, 1}, NindxrCase{"xaaa"sv, "aa"sv, 1},
        NindxrCase{"abcabc"sv, "abc"sv, 3}, NindxrCase{"q--"sv, "--"sv, 1},
        // One blank as the pattern is chrlnb.
        NindxrCase{"ab  "sv, " "sv, 2}, NindxrCase{"   "sv, " "sv, 0}));

} // namespace
