// Doubles to text and long decimals to doubles, done alike on every platform: hard cases worked
// out by hand, and, where the standard library converts floating point itself, the same bytes
// and the same doubles as std::to_chars and std::from_chars over many values.
#include "doubleText.h"
#include "numberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

std::string fixedDecimals(double value, int decimals) {
  std::string text;
  appendFixedDecimals(text, value, decimals);
  return text;
}

std::string shortestFixed(double value) {
  std::string text;
  appendShortestFixed(text, value);
  return text;
}

std::string shortestPlain(double value) {
  std::string text;
  appendShortestPlain(text, value);
  return text;
}

std::string zeros(std::size_t count) {
  return std::string(count, '0');
}

// The exact value of the largest double.
const std::string largestDigits =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863"
    "27668781715404589535143824642343213268894641827684675467035375169860499105765512820762454900"
    "90389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177"
    "180919299881250404026184124858368";
} // namespace

TEST(NumberConversion, FixedDecimals) {
  struct Case {
    double value;
    int decimals;
    std::string text;
  };
  const Case cases[] = {
      {0.125, 2, "0.12"}, // exact ties go to the even digit
      {0.375, 2, "0.38"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {0.5, 0, "0"},
      {1.005, 2, "1.00"}, // the double is 1.00499999999999989...
      {-0.0, 3, "-0.000"},
      {-0.0004, 3, "-0.000"},
      {0.1, 9, "0.100000000"},
      {smallest, 9, "0.000000000"},
      {0x1p53 + 2, 0, "9007199254740994"},
      {0x1p67, 1, "147573952589676412928.0"},
      {1e22, 0, "10000000000000000000000"},
      {1e23, 0, "99999999999999991611392"},
      {largest, 0, largestDigits},
      {notANumber, 2, "nan"},
      {-notANumber, 2, "-nan"},
      {-inf, 1, "-inf"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.text) << c.value << ' ' << c.decimals;
}

TEST(NumberConversion, ShortestDigits) {
  struct Case {
    double value;
    std::string fixed;
    std::string plain;
  };
  const Case cases[] = {
      {0.0, "0", "0"},
      {-0.0, "-0", "-0"},
      {0.1, "0.1", "0.1"},
      {-2.5, "-2.5", "-2.5"},
      {123.456, "123.456", "123.456"},
      {512337.57, "512337.57", "512337.57"},
      {0.001, "0.001", "0.001"}, // as long as 1e-03: fixed wins the tie
      {1e-4, "0.0001", "1e-04"},
      {1.5e-7, "0.00000015", "1.5e-07"},
      {12000.0, "12000", "12000"},
      {1e5, "100000", "1e+05"},
      {1e16, "10000000000000000", "1e+16"},
      {0x1p53, "9007199254740992", "9007199254740992"},
      {0x1p53 + 2, "9007199254740994", "9007199254740994"},
      // Integers beyond the shortest digits are written exactly.
      {0x1p67, "147573952589676412928", "147573952589676412928"},
      {123456789012345680000.0, "123456789012345683968", "123456789012345683968"},
      {1e21, "1000000000000000000000", "1e+21"},
      {1e22, "10000000000000000000000", "1e+22"},
      {1e23, "99999999999999991611392", "1e+23"},
      {1e100, // the double nearest to 1e100, exactly
       "1000000000000000015902891109759918046836080856394528138978132755774783877217038106081346998"
       "5856815104",
       "1e+100"},
      {1.25e-100, "0." + zeros(99) + "125", "1.25e-100"},
      {0x1p-1022, "0." + zeros(307) + "22250738585072014", "2.2250738585072014e-308"},
      {smallest, "0." + zeros(323) + "5", "5e-324"},
      {largest, largestDigits, "1.7976931348623157e+308"},
      {notANumber, "nan", "nan"},
      {-notANumber, "-nan", "-nan"},
      {inf, "inf", "inf"},
      {-inf, "-inf", "-inf"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(shortestFixed(c.value), c.fixed) << c.value;
    EXPECT_EQ(shortestPlain(c.value), c.plain) << c.value;
  }
}

// Texts of more than 19 digits, which the exact integer-over-power-of-ten path cannot take.
TEST(NumberConversion, LongDecimals) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"12345678901234567890", 12345678901234567168.0},
      {"9007199254740993.00000000000000000001", 0x1p53 + 2}, // just above a tie
      {"9007199254740994.99999999999999999999", 0x1p53 + 2}, // just below one
      {"0." + std::string(400, '3'), 0x1.5555555555555p-2},
      {"0.1" + zeros(300) + "1", 0.1},
      {"17976931348623158" + zeros(292), largest},
      {"17976931348623159" + zeros(292), inf},
      {"1" + zeros(309), inf},
      {"1" + zeros(400) + ".5", inf},
      {"0." + zeros(323) + "2470328229206232720882843964341107", smallest},
      {"0." + zeros(323) + "2470328229206232720882843964341106", 0.0},
      {"0." + zeros(400) + "1", 0.0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(readDecimal(c.text)),
              std::bit_cast<std::uint64_t>(c.value))
        << c.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(readDecimal("-" + c.text)),
              std::bit_cast<std::uint64_t>(-c.value))
        << c.text;
  }
}

// MinGW's libstdc++ converts floating point too; emscripten's libc++ does not.
#if defined(__cpp_lib_to_chars)
namespace {
std::string standardText(double value, std::chars_format format, int decimals) {
  char buffer[400];
  char *end = buffer + sizeof buffer;
  std::to_chars_result result = decimals >= 0 ? std::to_chars(buffer, end, value, format, decimals)
                                : format == std::chars_format{}
                                    ? std::to_chars(buffer, end, value)
                                    : std::to_chars(buffer, end, value, format);
  return {buffer, result.ptr};
}

// Compares the three conversions of `value` with std::to_chars; false after the first difference.
bool sameAsStandard(double value, int decimals) {
  std::string expected = standardText(value, std::chars_format::fixed, decimals);
  if (fixedDecimals(value, decimals) != expected) {
    ADD_FAILURE() << std::hexfloat << value << " to " << decimals << " decimals: " << expected;
    return false;
  }
  expected = standardText(value, std::chars_format::fixed, -1);
  if (shortestFixed(value) != expected) {
    ADD_FAILURE() << std::hexfloat << value << " shortest fixed: " << expected;
    return false;
  }
  expected = standardText(value, std::chars_format{}, -1);
  if (shortestPlain(value) != expected) {
    ADD_FAILURE() << std::hexfloat << value << " shortest: " << expected;
    return false;
  }
  return true;
}

// The value and its neighbours on either side.
bool sameAsStandardAround(double value, int decimals) {
  return sameAsStandard(value, decimals) && sameAsStandard(std::nextafter(value, -inf), decimals) &&
         sameAsStandard(std::nextafter(value, inf), decimals);
}
} // namespace

TEST(NumberConversion, FormatsAsTheStandardLibrary) {
  std::mt19937_64 rng(20240611);
  // Random bit patterns. Every digit of a large value takes long to work out: fewer of those.
  for (int i = 0; i < 60000; ++i) {
    double value = std::bit_cast<double>(rng());
    if (std::fabs(value) < 1e17 || i % 64 == 0)
      ASSERT_TRUE(sameAsStandard(value, i % 10));
    else
      ASSERT_EQ(shortestPlain(value), standardText(value, std::chars_format{}, -1));
  }

  // Short decimals, as measured figures are: up to 15 digits, up to 9 of them decimals.
  constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  std::uniform_int_distribution<int> shift(15, 63);
  for (int i = 0; i < 30000; ++i) {
    auto mantissa = static_cast<double>(rng() >> shift(rng));
    ASSERT_TRUE(sameAsStandardAround(mantissa / powersOfTen[i % 10], (i / 10) % 10));
  }

  for (int exponent = -1074; exponent <= 1023; ++exponent)
    ASSERT_TRUE(sameAsStandardAround(std::ldexp(1.0, exponent), (exponent & 7) + 2));
  for (int exponent = -323; exponent <= 308; ++exponent) {
    std::string text = "1e" + std::to_string(exponent);
    double power = 0;
    std::from_chars(text.data(), text.data() + text.size(), power);
    ASSERT_TRUE(sameAsStandardAround(power, std::abs(exponent) % 10));
  }

  // Exact ties at d decimals are the odd multiples of 2^-(d + 1).
  for (int i = 0; i < 15000; ++i) {
    int decimals = i % 10;
    auto odd = static_cast<double>((rng() >> 20) | 1);
    ASSERT_TRUE(sameAsStandardAround(std::ldexp(odd, -(decimals + 1)), decimals));
  }
}

// Decimals halfway between neighbouring doubles, and just above and below, written exactly
// with the help of a long double that holds the halfway point.
TEST(NumberConversion, ReadsAsTheStandardLibrary) {
  if constexpr (std::numeric_limits<long double>::digits > std::numeric_limits<double>::digits) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-60, 52); // a fraction halfway
    for (int i = 0; i < 20000; ++i) {
      double value = std::exp2(exponent(rng));
      long double half = (static_cast<long double>(value) + std::nextafter(value, inf)) / 2;
      char buffer[300];
      auto [end, error] =
          std::to_chars(buffer, buffer + sizeof buffer, half, std::chars_format::fixed, 130);
      ASSERT_EQ(error, std::errc{});
      std::string tie(buffer, end);
      tie.erase(tie.find_last_not_of('0') + 1);
      std::string below = tie.substr(0, tie.size() - 1) + "4999999999";
      for (const std::string &text : {tie, tie + "1", below}) {
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(readDecimal(text)),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
      }
    }
  }
}
#endif
