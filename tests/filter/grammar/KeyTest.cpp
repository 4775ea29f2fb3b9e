// The keyword of a line, and the texts accepted as a tolerance on the command line.
#include "argumentText.h"
#include "extractKey.h"
#include "printEscaped.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

struct KeyCase {
  std::string_view line;
  std::string_view key;
};

void PrintTo(const KeyCase &c, std::ostream *os) {
  printEscaped(c.line, os);
}

class KeyExtract : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyExtract, TextBeforeFirstColonWithoutBlanksInCapitals) {
  const KeyCase &c = GetParam();
  RWCString key = extractKey(c.line);
  EXPECT_EQ(std::string(std::string_view(key)), std::string(c.key));
  // The test without building the key agrees, and refuses a key one letter longer or shorter.
  EXPECT_TRUE(keyIs(c.line, c.key));
  EXPECT_FALSE(keyIs(c.line, std::string(c.key) + "S"));
  if (!c.key.empty()) {
    EXPECT_FALSE(keyIs(c.line, c.key.substr(0, c.key.size() - 1)));
  }
}

TEST(KeyIs, ALineWithoutColonHasNoKey) {
  EXPECT_FALSE(keyIs("END", "END"));
  EXPECT_FALSE(keyIs("", ""));
}

INSTANTIATE_TEST_SUITE_P(
    Key, KeyExtract,
    ::testing::Values(
        KeyCase{"BEGIN CROSS-SECTIONS:", "BEGINCROSS-SECTIONS"},
        KeyCase{"begin Cross-Sections:", "BEGINCROSS-SECTIONS"},
        KeyCase{"  BEGIN CROSS - SECTIONS : 5", "BEGINCROSS-SECTIONS"},
        KeyCase{"B e g i n   c r o s s-sections   :", "BEGINCROSS-SECTIONS"},
        KeyCase{"Surface Line:", "SURFACELINE"}, KeyCase{"END:", "END"},
        // Tabs stay where they are.
        KeyCase{"\tBEGIN CROSS-SECTIONS:", "\tBEGINCROSS-SECTIONS"},
        KeyCase{"BEGIN\tCROSS-SECTIONS:", "BEGIN\tCROSS-SECTIONS"}, KeyCase{"end \t:", "END\t"},
        // Everything from the first colon on is ignored.
        KeyCase{"end: a:b", "END"}, KeyCase{"12:30", "12"},
        KeyCase{"Cross-Section: 1", "CROSS-SECTION"},
        // Nothing before the colon.
        KeyCase{":abc", ""}, KeyCase{"   :x", ""},
        // Only a to z change: digits, punctuation, letters' neighbours and bytes above 127 stay.
        KeyCase{"a_b{z}`@[:", "A_B{Z}`@["}, KeyCase{"caf\xe9 \xff\xc3\xa9:", "CAF\xe9\xff\xc3\xa9"},
        KeyCase{"x1.5-/y:", "X1.5-/Y"}));

struct ToleranceCase {
  std::string_view text;
  bool accepted;
};

void PrintTo(const ToleranceCase &c, std::ostream *os) {
  printEscaped(c.text, os);
}

class Tolerance : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(Tolerance, StrictNumberText) {
  const ToleranceCase &c = GetParam();
  EXPECT_EQ(isToleranceText(c.text), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Tolerance, Tolerance,
    ::testing::Values(
        // An optional sign, digits with at most one point and at least one digit, and blanks
        // before and after.
        ToleranceCase{"10", true}, ToleranceCase{"0.5", true}, ToleranceCase{".5", true},
        ToleranceCase{"5.", true}, ToleranceCase{"+2", true}, ToleranceCase{"-1", true},
        ToleranceCase{" 2.5 ", true}, ToleranceCase{"   -0.0005", true},
        ToleranceCase{"007  ", true},
        // Anything else.
        ToleranceCase{"", false}, ToleranceCase{" ", false}, ToleranceCase{"1/2", false},
        ToleranceCase{"--5", false}, ToleranceCase{"1 2", false}, ToleranceCase{"1e5", false},
        ToleranceCase{".", false}, ToleranceCase{"+", false}, ToleranceCase{"-.", false},
        ToleranceCase{"1.2.3", false}, ToleranceCase{"\t1", false}, ToleranceCase{"1,5", false},
        ToleranceCase{"1\t", false}, ToleranceCase{"- 5", false}, ToleranceCase{"+-5", false},
        ToleranceCase{"5-", false}, ToleranceCase{"5+", false}, ToleranceCase{"..5", false},
        ToleranceCase{"abc", false}));

} // namespace
