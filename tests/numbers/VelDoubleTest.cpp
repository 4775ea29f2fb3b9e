// VelDouble: reading from text, definedness, text form, arithmetic precision, precision
// setters, streams, and agreement of the text conversion with the C library's atof.
#include "VelDouble.h"
#include "numberText.h"
#include "printEscaped.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double marker = -1e38;

std::string textOf(const VelDouble &v) {
  return std::string(std::string_view(v.string()));
}

// ---------------------------------------------------------------------------------------------
// set(text): result, value, precision and text form.

struct SetCase {
  std::string_view text;
  int result;
  double value; // ignored unless result is 0
  int precision;
  std::string_view written;
};

void PrintTo(const SetCase &c, std::ostream *os) {
  printEscaped(c.text, os);
}

class VelDoubleSetText : public ::testing::TestWithParam<SetCase> {};

TEST_P(VelDoubleSetText, ResultValuePrecisionAndText) {
  const SetCase &c = GetParam();
  // The object held a number before: a failure must still leave it undefined.
  VelDouble v(3.25, 2);
  EXPECT_EQ(v.set(c.text), c.result);
  EXPECT_EQ(v.precision(), c.precision);
  EXPECT_EQ(textOf(v), c.written);
  if (c.result == 0) {
    EXPECT_EQ(v.isDefined(), 1);
    EXPECT_EQ(static_cast<double>(v), c.value);
  } else {
    EXPECT_EQ(v.isDefined(), 0);
    EXPECT_EQ(static_cast<double>(v), marker);
  }
  // The constructor from text and assignment from text store the same, dropping the status.
  VelDouble constructed(c.text);
  EXPECT_EQ(constructed.precision(), c.precision);
  EXPECT_EQ(textOf(constructed), c.written);
  VelDouble assigned(1.5, 1);
  assigned = c.text;
  EXPECT_EQ(assigned.precision(), c.precision);
  EXPECT_EQ(textOf(assigned), c.written);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    VelDouble, VelDoubleSetText,
    ::testing::Values(
        // Empty or blank: 1, undefined.
        SetCase{""sv, 1, 0, -2, ""}, SetCase{"   "sv, 1, 0, -2, ""},
        // A character outside the number set: -1, undefined.
        SetCase{"abc"sv, -1, 0, -2, ""}, SetCase{"1e5"sv, -1, 0, -2, ""},
        SetCase{"\t1"sv, -1, 0, -2, ""}, SetCase{"1,5"sv, -1, 0, -2, ""},
        SetCase{"2.5x"sv, -1, 0, -2, ""}, SetCase{"1 \xe9"sv, -1, 0, -2, ""},
        // Numbers: the precision counts every character after the first point.
        SetCase{"12"sv, 0, 12.0, 0, "12"}, SetCase{"2.50"sv, 0, 2.5, 2, "2.50"},
        SetCase{"-.5"sv, 0, -0.5, 1, "-0.5"}, SetCase{" 2.5 "sv, 0, 2.5, 2, "2.50"},
        SetCase{"1/2"sv, 0, 1.0, 0, "1"}, SetCase{"1.2.3"sv, 0, 1.2, 3, "1.200"},
        SetCase{"1 2"sv, 0, 1.0, 0, "1"}, SetCase{"--5"sv, 0, 0.0, 0, "0"},
        SetCase{"+"sv, 0, 0.0, 0, "0"}, SetCase{"."sv, 0, 0.0, 0, "0"},
        SetCase{"5."sv, 0, 5.0, 0, "5"}, SetCase{"+0.125"sv, 0, 0.125, 3, "0.125"},
        SetCase{"2.5/3"sv, 0, 2.5, 3, "2.500"},
        // A zero byte ends what the character test and the conversion see; the precision and
        // the blank test still look at the whole text.
        SetCase{"12\0.5"sv, 0, 12.0, 1, "12.0"}, SetCase{"5\0abc"sv, 0, 5.0, 0, "5"},
        SetCase{"\0"
                "12"sv,
                -1, 0, -2, ""},
        SetCase{" \0 "sv, -1, 0, -2, ""}));

// ---------------------------------------------------------------------------------------------
// Definedness and the undefined marker.

// Every way an object becomes undefined: it is then not defined, converts to the marker and
// has no text, whatever precision it keeps.
TEST(VelDoubleDefinedness, UndefinedObjects) {
  struct Case {
    const char *how;
    VelDouble value;
    int precision;
  };
  VelDouble setToMarker(4.0, 1);
  setToMarker.set(-1e38, 3);
  const Case cases[] = {
      {"default object", VelDouble(), -2},
      {"constructed from the marker: the precision stays", VelDouble(-1e38, 3), 3},
      {"set to the marker: precision -2", setToMarker, -2},
      {"precision -2 with another value: the precision alone decides", VelDouble(7.5, -2), -2},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.value.isDefined(), 0) << c.how;
    EXPECT_EQ(c.value.precision(), c.precision) << c.how;
    EXPECT_EQ(static_cast<double>(c.value), marker) << c.how;
    EXPECT_EQ(textOf(c.value), "") << c.how;
  }
}

TEST(VelDoubleDefinedness, MarkerBitPattern) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(VelDouble::undefinedValue), 0xC7D2CED32A16A1B1u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(VelDouble())), 0xC7D2CED32A16A1B1u);
}

TEST(VelDoubleDefinedness, SettersAndAssignment) {
  VelDouble v;
  v.set(2.0, 4);
  EXPECT_EQ(v.isDefined(), 1);
  EXPECT_EQ(v.precision(), 4);
  v.set(3.0);
  EXPECT_EQ(v.precision(), -1);
  v.set(5.0, 42); // not range-tested
  EXPECT_EQ(v.precision(), 42);

  VelDouble w(2.5, 2);
  w = 10.0; // assignment of a double makes the precision -1
  EXPECT_EQ(w.precision(), -1);
  EXPECT_EQ(textOf(w), "10.000000");
  w = -1e38;
  EXPECT_EQ(w.precision(), -2);
  EXPECT_EQ(w.isDefined(), 0);

  VelDouble copy(1.25, 2);
  VelDouble target;
  target.set(copy);
  EXPECT_EQ(target.precision(), 2);
  EXPECT_EQ(static_cast<double>(target), 1.25);
  VelDouble &self = target;
  target = self;
  EXPECT_EQ(target.precision(), 2);
  EXPECT_EQ(static_cast<double>(target), 1.25);

  VelDouble fromInt(7);
  EXPECT_EQ(fromInt.precision(), 0);
  EXPECT_EQ(textOf(fromInt), "7");
}

// ---------------------------------------------------------------------------------------------
// string()

struct TextCase {
  double value;
  int precision;
  std::string_view written;
};

void PrintTo(const TextCase &c, std::ostream *os) {
  *os << std::setprecision(17) << c.value << " with precision " << c.precision;
}

class VelDoubleString : public ::testing::TestWithParam<TextCase> {};

TEST_P(VelDoubleString, FixedPointWithItsDecimals) {
  const TextCase &c = GetParam();
  EXPECT_EQ(textOf(VelDouble(c.value, c.precision)), c.written);
}

// The double nearest 1e300 is the integer whose decimal digits follow; %.2f writes all of them.
constexpr std::string_view nearest1e300 =
    "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371"
    "3750804478640437044438328838781769425232353604305756447921847867069828483872009265758037"
    "3783023379478809005936895323497079994508111903896764088007465274278014249457925878882005"
    "6842838115669472196386865459400540160.00";

INSTANTIATE_TEST_SUITE_P(
    VelDouble, VelDoubleString,
    ::testing::Values(TextCase{0.37, 1, "0.4"}, TextCase{2.5, 2, "2.50"}, TextCase{12.0, 0, "12"},
                      TextCase{10.0, -1, "10.000000"}, TextCase{-0.5, 1, "-0.5"},
                      TextCase{0.125, 2, "0.12"}, // the double 0.125 is exact: ties to even
                      TextCase{1.0 / 3.0, 12, "0.333333333333"},
                      // Longer than 19 characters: the full text.
                      TextCase{-123456789012.5, -1, "-123456789012.500000"},
                      TextCase{1e22, -1, "10000000000000000000000.000000"},
                      TextCase{0.5, 25, "0.5000000000000000000000000"},
                      TextCase{1e300, 2, nearest1e300}));

TEST(VelDoubleString, LongTextLengthIsComplete) {
  EXPECT_EQ(VelDouble(1e300, 2).string().length(), std::size_t{304});
  EXPECT_EQ(VelDouble(-123456789012.5, -1).string().length(), std::size_t{20});
}

// ---------------------------------------------------------------------------------------------
// Arithmetic: the value and the precision of the result.

struct ArithmeticCase {
  const char *name;
  VelDouble result;
  double value;
  int precision;
};

void PrintTo(const ArithmeticCase &c, std::ostream *os) {
  *os << c.name;
}

class VelDoubleArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(VelDoubleArithmetic, ValueAndPrecision) {
  const ArithmeticCase &c = GetParam();
  EXPECT_EQ(c.result.precision(), c.precision);
  // Compare the stored value; conversion would hide it behind the marker for precision -2.
  VelDouble probe = c.result;
  probe.setPrecision(-1);
  if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(static_cast<double>(probe)));
  } else {
    EXPECT_EQ(static_cast<double>(probe), c.value);
  }
}

VelDouble compound(VelDouble v, char op, const VelDouble &w) {
  switch (op) {
  case '+':
    return v += w;
  case '-':
    return v -= w;
  case '*':
    return v *= w;
  default:
    return v /= w;
  }
}

VelDouble compound(VelDouble v, char op, double d) {
  switch (op) {
  case '+':
    return v += d;
  case '-':
    return v -= d;
  case '*':
    return v *= d;
  default:
    return v /= d;
  }
}

const VelDouble p2(1.25, 2);
const VelDouble p3(0.5, 3);
const VelDouble free6(4.0, -1);
const VelDouble undefinedOperand;

INSTANTIATE_TEST_SUITE_P(
    VelDouble, VelDoubleArithmetic,
    ::testing::Values(
        // Two VelDoubles: the larger precision.
        ArithmeticCase{"p2 - p3", p2 - p3, 0.75, 3}, ArithmeticCase{"p3 - p2", p3 - p2, -0.75, 3},
        ArithmeticCase{"p2 + p3", p2 + p3, 1.75, 3}, ArithmeticCase{"p2 * p3", p2 *p3, 0.625, 3},
        ArithmeticCase{"p2 / p3", p2 / p3, 2.5, 3},
        ArithmeticCase{"p2 + free6", p2 + free6, 5.25, 2},
        ArithmeticCase{"free6 / p2", free6 / p2, 3.2, 2},
        // A VelDouble and a double: the VelDouble's precision; the double is the left operand
        // when it stands on the left.
        ArithmeticCase{"p2 - 1", p2 - 1.0, 0.25, 2}, ArithmeticCase{"1 - p2", 1.0 - p2, -0.25, 2},
        ArithmeticCase{"p2 + 1", p2 + 1.0, 2.25, 2}, ArithmeticCase{"1 + p2", 1.0 + p2, 2.25, 2},
        ArithmeticCase{"p2 * 4", p2 * 4.0, 5.0, 2}, ArithmeticCase{"4 * p3", 4.0 * p3, 2.0, 3},
        ArithmeticCase{"p2 / 4", p2 / 4.0, 0.3125, 2}, ArithmeticCase{"1 / p2", 1.0 / p2, 0.8, 2},
        // Compound assignment: with a VelDouble the larger precision, with a double unchanged.
        ArithmeticCase{"p2 -= p3", compound(p2, '-', p3), 0.75, 3},
        ArithmeticCase{"p3 += p2", compound(p3, '+', p2), 1.75, 3},
        ArithmeticCase{"p2 *= p3", compound(p2, '*', p3), 0.625, 3},
        ArithmeticCase{"p3 /= p2", compound(p3, '/', p2), 0.4, 3},
        ArithmeticCase{"p2 += 1", compound(p2, '+', 1.0), 2.25, 2},
        ArithmeticCase{"p2 -= 1", compound(p2, '-', 1.0), 0.25, 2},
        ArithmeticCase{"p3 *= 3", compound(p3, '*', 3.0), 1.5, 3},
        ArithmeticCase{"p3 /= 2", compound(p3, '/', 2.0), 0.25, 3},
        // The state is not looked at: the marker takes part as a number.
        ArithmeticCase{"undefined - undefined", undefinedOperand - undefinedOperand, 0.0, -2},
        // 2 - (-1e38) rounds to 1e38, the exact negation of the marker.
        ArithmeticCase{"2 (p2) - undefined", VelDouble(2.0, 2) - undefinedOperand, 1e38, 2},
        // Division by zero: what floating point gives, no report.
        ArithmeticCase{"p2 / 0", p2 / VelDouble(0.0, 1), std::numeric_limits<double>::infinity(),
                       2},
        ArithmeticCase{"0 / 0", VelDouble(0.0, 1) / 0.0, std::numeric_limits<double>::quiet_NaN(),
                       1}));

TEST(VelDoubleArithmetic, StateOfResultsFollowsDefinedness) {
  VelDouble bothUndefined = undefinedOperand - undefinedOperand;
  EXPECT_EQ(bothUndefined.isDefined(), 0);
  EXPECT_EQ(static_cast<double>(bothUndefined), marker);

  VelDouble definedMinusUndefined = VelDouble(2.0, 2) - undefinedOperand;
  EXPECT_EQ(definedMinusUndefined.isDefined(), 1);
  EXPECT_EQ(static_cast<double>(definedMinusUndefined), 1e38);

  // Adding 1 to the marker gives the marker back: precision -1, undefined through its value.
  VelDouble sum = VelDouble(1.0, -1) + undefinedOperand;
  EXPECT_EQ(sum.precision(), -1);
  EXPECT_EQ(sum.isDefined(), 0);
  EXPECT_EQ(static_cast<double>(sum), marker);
  EXPECT_EQ(textOf(sum), "");
}

TEST(VelDoubleArithmetic, IncrementAndDecrement) {
  VelDouble v(2.5, 1);
  VelDouble old = v++;
  EXPECT_EQ(static_cast<double>(old), 2.5);
  EXPECT_EQ(old.precision(), 1);
  EXPECT_EQ(static_cast<double>(v), 3.5);
  EXPECT_EQ(v.precision(), 1);

  VelDouble &pre = ++v;
  EXPECT_EQ(&pre, &v);
  EXPECT_EQ(static_cast<double>(v), 4.5);

  old = v--;
  EXPECT_EQ(static_cast<double>(old), 4.5);
  EXPECT_EQ(static_cast<double>(v), 3.5);

  VelDouble &preDec = --v;
  EXPECT_EQ(&preDec, &v);
  EXPECT_EQ(static_cast<double>(v), 2.5);
  EXPECT_EQ(v.precision(), 1);
  EXPECT_EQ(textOf(v), "2.5");
}

// ---------------------------------------------------------------------------------------------
// setPrecision and setSignificantDigits

struct PrecisionCase {
  int requested;
  int result;
  int precision; // after the call, starting from precision 2
};

void PrintTo(const PrecisionCase &c, std::ostream *os) {
  *os << "precision " << c.requested;
}

class VelDoubleSetPrecision : public ::testing::TestWithParam<PrecisionCase> {};

TEST_P(VelDoubleSetPrecision, AcceptsMinusOneThroughNine) {
  const PrecisionCase &c = GetParam();
  VelDouble v(1.5, 2);
  EXPECT_EQ(v.setPrecision(c.requested), c.result);
  EXPECT_EQ(v.precision(), c.precision);
  EXPECT_EQ(static_cast<double>(v), 1.5);
}

INSTANTIATE_TEST_SUITE_P(VelDouble, VelDoubleSetPrecision,
                         ::testing::Values(PrecisionCase{9, 0, 9}, PrecisionCase{-1, 0, -1},
                                           PrecisionCase{0, 0, 0}, PrecisionCase{10, -1, 2},
                                           PrecisionCase{-2, -1, 2}, PrecisionCase{100, -1, 2}));

TEST(VelDoubleSetPrecision, UndefinedObjectStaysUndefinedThroughItsValue) {
  VelDouble v;
  EXPECT_EQ(v.setPrecision(3), 0);
  EXPECT_EQ(v.precision(), 3);
  EXPECT_EQ(v.isDefined(), 0);
  EXPECT_EQ(static_cast<double>(v), marker);
}

struct DigitsCase {
  double value;
  int digits;
  int precision;
};

void PrintTo(const DigitsCase &c, std::ostream *os) {
  *os << std::setprecision(17) << c.value << " with " << c.digits << " digits";
}

class VelDoubleSignificantDigits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(VelDoubleSignificantDigits, PrecisionFromMagnitudeBand) {
  const DigitsCase &c = GetParam();
  VelDouble v(c.value, 7);
  v.setSignificantDigits(c.digits);
  EXPECT_EQ(v.precision(), c.precision);
  EXPECT_EQ(static_cast<double>(v), c.value);
}

double justAbove(double x) {
  return std::nextafter(x, 2 * x);
}

INSTANTIATE_TEST_SUITE_P(
    VelDouble, VelDoubleSignificantDigits,
    ::testing::Values(
        // The documented cases.
        DigitsCase{512.0, 3, 0}, DigitsCase{0.05, 3, 4}, DigitsCase{10.0, 3, 2},
        DigitsCase{0.0, 3, 1}, DigitsCase{2e6, 3, 0},
        // Zero gives 1 whatever n is.
        DigitsCase{0.0, 0, 1}, DigitsCase{0.0, 10, 1}, DigitsCase{0.0, -4, 1},
        // Each power of ten belongs to the band below it; just above it, the band above.
        DigitsCase{1e-9, 3, 7}, DigitsCase{0.0001, 3, 7}, DigitsCase{justAbove(0.0001), 3, 6},
        DigitsCase{0.001, 3, 6}, DigitsCase{justAbove(0.001), 3, 5}, DigitsCase{0.01, 3, 5},
        DigitsCase{justAbove(0.01), 3, 4}, DigitsCase{0.1, 3, 4}, DigitsCase{justAbove(0.1), 3, 3},
        DigitsCase{1.0, 3, 3}, DigitsCase{justAbove(1.0), 3, 2}, DigitsCase{10.0, 8, 7},
        DigitsCase{justAbove(10.0), 8, 6}, DigitsCase{100.0, 8, 6},
        DigitsCase{justAbove(100.0), 8, 5}, DigitsCase{1000.0, 8, 5},
        DigitsCase{justAbove(1000.0), 8, 4}, DigitsCase{10000.0, 8, 4},
        DigitsCase{justAbove(10000.0), 8, 3}, DigitsCase{100000.0, 8, 3},
        DigitsCase{justAbove(100000.0), 8, 2}, DigitsCase{1e12, 8, 2},
        // The sign does not matter.
        DigitsCase{-0.05, 3, 4}, DigitsCase{-512.0, 5, 2},
        // Negative results become 0; there is no upper bound.
        DigitsCase{5.0, 0, 0}, DigitsCase{2e6, 1, 0}, DigitsCase{1e-7, 20, 24}));

TEST(VelDoubleSignificantDigits, TextShowsTheDigits) {
  VelDouble ten(10.0, -1);
  ten.setSignificantDigits(3);
  EXPECT_EQ(textOf(ten), "10.00");
  VelDouble zero(0.0, -1);
  zero.setSignificantDigits(3);
  EXPECT_EQ(textOf(zero), "0.0");
  VelDouble big(512.0, 4);
  big.setSignificantDigits(3);
  EXPECT_EQ(textOf(big), "512");
}

TEST(VelDoubleSignificantDigits, UndefinedObjectStaysUndefined) {
  VelDouble v;
  v.setSignificantDigits(8); // magnitude 1e38: n - 6
  EXPECT_EQ(v.precision(), 2);
  EXPECT_EQ(v.isDefined(), 0);
  VelDouble w;
  w.setSignificantDigits(3);
  EXPECT_EQ(w.precision(), 0);
  EXPECT_EQ(w.isDefined(), 0);
}

// ---------------------------------------------------------------------------------------------
// Streams

TEST(VelDoubleStream, WriteHonoursFieldWidthThenResetsIt) {
  std::ostringstream os;
  os << std::setw(8) << VelDouble(2.5, 2) << '|' << VelDouble(7) << '|';
  os << std::left << std::setw(6) << VelDouble(0.37, 1) << '|';
  os << std::right << std::setw(3) << VelDouble() << '|' << VelDouble() << '|';
  os << std::setfill('*') << std::setw(5) << VelDouble(12) << '|';
  EXPECT_EQ(os.str(), "    2.50|7|0.4   |   ||***12|");
}

TEST(VelDoubleStream, ReadTakesOneWordAtATime) {
  std::istringstream is("  2.50\t-.5\n1e5 12 ");
  VelDouble v;
  is >> v;
  EXPECT_EQ(v.precision(), 2);
  EXPECT_EQ(static_cast<double>(v), 2.5);
  is >> v;
  EXPECT_EQ(v.precision(), 1);
  EXPECT_EQ(static_cast<double>(v), -0.5);
  is >> v; // not a number: undefined, status dropped
  EXPECT_EQ(v.isDefined(), 0);
  EXPECT_EQ(v.precision(), -2);
  EXPECT_TRUE(is);
  is >> v;
  EXPECT_EQ(v.precision(), 0);
  EXPECT_EQ(static_cast<double>(v), 12.0);
}

// ---------------------------------------------------------------------------------------------
// The conversion agrees with atof bit for bit on every text that passes the character test.

void expectSameAsAtof(const std::string &text) {
  int passes = isaNumber(text.c_str());
  VelDouble v(9.0, 9);
  int result = v.set(text);
  if (passes != 1) {
    EXPECT_NE(result, 0) << '"' << text << '"';
    EXPECT_EQ(v.isDefined(), 0) << '"' << text << '"';
    return;
  }
  ASSERT_EQ(result, 0) << '"' << text << '"';
  ASSERT_NE(v.precision(), -2) << '"' << text << '"';
  double expected = std::atof(text.c_str());
  ASSERT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(v)),
            std::bit_cast<std::uint64_t>(expected))
      << '"' << text << '"';
}

std::string randomDigits(std::mt19937_64 &rng, std::size_t n) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s.push_back(static_cast<char>('0' + digit(rng)));
  return s;
}

TEST(VelDoubleConversion, RandomTextsOverTheNumberCharacters) {
  constexpr std::string_view alphabet = " +-./0123456789";
  std::mt19937_64 rng(20240611);
  std::uniform_int_distribution<std::size_t> length(0, 30);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    std::size_t len = length(rng);
    for (std::size_t i = 0; i < len; ++i)
      text.push_back(alphabet[pick(rng)]);
    expectSameAsAtof(text);
    if (HasFatalFailure())
      return;
  }
}

TEST(VelDoubleConversion, RandomWellFormedDecimals) {
  // Mostly digits, so that the conversion sees long significands and must round correctly.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<std::size_t> intDigits(0, 25);
  std::uniform_int_distribution<std::size_t> fracDigits(0, 25);
  std::uniform_int_distribution<int> coin(0, 3);
  for (int n = 0; n < 100000; ++n) {
    std::string text;
    if (coin(rng) == 0)
      text += ' ';
    int sign = coin(rng);
    if (sign == 1)
      text += '-';
    else if (sign == 2)
      text += '+';
    text += randomDigits(rng, intDigits(rng));
    if (coin(rng) != 0)
      text += '.' + randomDigits(rng, fracDigits(rng));
    if (coin(rng) == 0)
      text += "  ";
    expectSameAsAtof(text);
    if (HasFatalFailure())
      return;
  }
}

TEST(VelDoubleConversion, LongDigitStrings) {
  std::mt19937_64 rng(99);
  std::uniform_int_distribution<std::size_t> length(300, 400);
  for (int n = 0; n < 2000; ++n) {
    std::string digits = randomDigits(rng, length(rng));
    std::uniform_int_distribution<std::size_t> point(0, digits.size());
    expectSameAsAtof(digits);
    std::string withPoint = digits;
    withPoint.insert(point(rng), 1, '.');
    expectSameAsAtof(withPoint);
    expectSameAsAtof("-0." + digits);
    if (HasFatalFailure())
      return;
  }
}

TEST(VelDoubleConversion, TinyAndHugeMagnitudes) {
  std::vector<std::string> texts;
  for (std::size_t zeros :
       {300u, 306u, 307u, 308u, 310u, 315u, 320u, 322u, 323u, 324u, 325u, 330u, 400u}) {
    std::string z(zeros, '0');
    texts.push_back("0." + z + "1");
    texts.push_back("-0." + z + "1");
    texts.push_back("0." + z + "24703282292062327208828439643411068618252990130716238221279284");
    texts.push_back("0." + z + "49406564584124654417656879286822137236505980");
    texts.push_back("1" + z);
    texts.push_back("-1" + z + ".5");
    texts.push_back("17976931348623157" + z.substr(0, 292));
    texts.push_back("17976931348623158" + z.substr(0, 292));
    texts.push_back("17976931348623159" + z.substr(0, 292));
  }
  // Halfway cases between neighbouring doubles, and just off them.
  texts.push_back("9007199254740993");
  texts.push_back("9007199254740993.0000000000000000000000000000000000001");
  texts.push_back("9007199254740992.9999999999999999999999999999999999999");
  texts.push_back("9007199254740995");
  texts.push_back("0.1");
  texts.push_back("0.30000000000000004");
  texts.push_back("2.2250738585072011" + std::string(300, '0'));
  texts.push_back("0." + std::string(307, '0') + "22250738585072011");
  texts.push_back("0." + std::string(307, '0') + "22250738585072014");
  texts.push_back("0." + std::string(307, '0') + "2225073858507201136057409796709131975934");
  texts.push_back("-0");
  texts.push_back("-0.000");
  texts.push_back("-");
  texts.push_back("-.");
  texts.push_back("- 5");
  texts.push_back("+-5");
  for (const std::string &text : texts)
    expectSameAsAtof(text);
}

// A digit run ends at the first byte that is no digit, whichever of the 256 it is and wherever it
// lies among the eight bytes read at once, in the whole part and in the fraction alike; a comma
// follows, so that a byte taken for a digit would lengthen the run.
TEST(PlainDecimalPrefix, DigitRunEndsAtAnyOtherByte) {
  for (const std::string lead : {"1", "0."}) {
    for (std::size_t run = 0; run < 7; ++run) {
      for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (c == '.')
          continue; // the point that starts a fraction
        const std::string digits = lead + std::string("1234567").substr(0, run);
        const std::string text = digits + c + "5,00000000";
        const std::string number = c >= '0' && c <= '9' ? digits + c + '5' : digits;
        std::ostringstream shown;
        printEscaped(text, &shown);
        SCOPED_TRACE(shown.str());
        double value = 0;
        int decimals = -1;
        const char *stop =
            readPlainDecimalPrefix(text.data(), text.data() + text.size(), value, decimals);
        ASSERT_EQ(stop, text.data() + number.size());
        ASSERT_EQ(value, std::atof(number.c_str()));
        ASSERT_EQ(decimals, lead == "0." ? static_cast<int>(number.size()) - 2 : 0);
      }
    }
  }
}

} // namespace
