// Number scanning and correctly rounded decimal conversion, in one pass. A decimal of at most 19
// digits is read as an integer, a run of up to seven digits in one step where eight bytes can be
// read, and converted exactly as integer / power of ten when both are exact doubles: the one
// rounding of the division then gives the double nearest to the decimal, the same result as the
// C library's conversion. Longer texts go to fast_float, which rounds them correctly too, on
// every platform alike.
#include "numberText.h"

#include <fast_float/fast_float.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Blank, '+', and '-' through '9' (sign, point, slash, digits).
bool isNumberChar(char c) {
  return (c >= '-' && c <= '9') || c == ' ' || c == '+';
}

// The powers of ten and the integers that a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t largestExactInteger = std::uint64_t{1} << 53;

// What atof gives for the decimal ±mantissa / 10^fraction, when the mantissa and the power of
// ten are exact doubles: the one rounding of the division is then the conversion's. False,
// changing nothing, otherwise.
bool exactDecimalValue(std::uint64_t mantissa, std::size_t fraction, bool negative, double &value) {
  if (mantissa > largestExactInteger || fraction >= std::size(exactPowersOfTen))
    return false;
  double magnitude = static_cast<double>(mantissa) / exactPowersOfTen[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

constexpr std::uint64_t powersOfTen[] = {1,      10,      100,      1000,     10000,
                                         100000, 1000000, 10000000, 100000000};

// The value of the first `count` (1 to 8) of eight digit characters read as one little-endian
// word, the first digit in the lowest byte: pairs, then fours, then all eight are combined in
// parallel.
std::uint64_t leadingDigitsValue(std::uint64_t characters, int count) {
  std::uint64_t digits = characters ^ 0x3030303030303030u;
  digits <<= 8 * (8 - count); // the bytes after the first `count` drop out, zeros lead
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
  digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
  return (digits & 0xFFFFFFFFu) * 10000 + (digits >> 32);
}

constexpr std::uint64_t eachByte(std::uint8_t byte) {
  return 0x0101010101010101u * byte;
}

// Appends the digits at p to `mantissa` and moves p past them; returns how many there were. A
// run of fewer than eight digits with eight bytes to read is taken in one step, without a branch
// per digit whose end the processor cannot foresee.
int readDigits(const char *&p, const char *end, std::uint64_t &mantissa) {
  if (std::endian::native == std::endian::little && end - p >= 8) {
    std::uint64_t characters = 0;
    std::memcpy(&characters, p, 8);
    // Bit 7 of a byte ends up set unless it is a digit: adding 0x46 sets it from ':' on,
    // subtracting '0' below '0' and from 0xB0 on. Only a byte that is no digit passes a carry
    // or borrow on, and only to later bytes, so the first non-digit is found exactly, in three
    // steps after the load: the run's end is on the path to the next field.
    std::uint64_t nonDigits =
        ((characters + eachByte(0x46)) | (characters - eachByte('0'))) & eachByte(0x80);
    int run = std::countr_zero(nonDigits) / 8;
    if (run < 8) {
      if (run > 0)
        mantissa = mantissa * powersOfTen[run] + leadingDigitsValue(characters, run);
      p += run;
      return run;
    }
  }
  int count = 0;
  for (; p != end && isDigit(*p); ++p, ++count)
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  return count;
}

// `number` is digits with at most one point, at least one digit, which fast_float reads whole:
// beyond the largest double as infinity, below half the smallest as zero, as strtod does.
double convertSlowly(std::string_view number) {
  double magnitude = 0.0;
  fast_float::from_chars(number.data(), number.data() + number.size(), magnitude);
  return magnitude;
}
} // namespace

const char *readPlainDecimalPrefix(const char *p, const char *end, double &value, int &decimals) {
  bool negative = p != end && *p == '-';
  if (p != end && (negative || *p == '+'))
    ++p;
  std::uint64_t mantissa = 0;
  int digits = readDigits(p, end, mantissa);
  int fraction = 0;
  if (p != end && *p == '.') {
    ++p;
    fraction = readDigits(p, end, mantissa);
    digits += fraction;
  }
  // At most 19 digits cannot overflow the mantissa.
  if (digits == 0 || digits > 19 ||
      !exactDecimalValue(mantissa, static_cast<std::size_t>(fraction), negative, value))
    return nullptr;
  decimals = fraction;
  return p;
}

bool readPlainDecimal(std::string_view text, double &value, int &decimals) {
  const char *end = text.data() + text.size();
  double v = 0;
  int d = 0;
  const char *stop = readPlainDecimalPrefix(text.data(), end, v, d);
  if (stop == nullptr || stop != end)
    return false;
  value = v;
  decimals = d;
  return true;
}

NumberText scanNumberText(std::string_view text) {
  NumberText result{false, text, std::string_view::npos};
  bool nonBlank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0') {
      result.chars = text.substr(0, i);
      if (result.firstPoint == std::string_view::npos)
        result.firstPoint = text.find('.', i);
      break;
    }
    if (!isNumberChar(c))
      return result;
    if (c == '.' && result.firstPoint == std::string_view::npos)
      result.firstPoint = i;
    nonBlank = nonBlank || c != ' ';
  }
  result.passes = nonBlank;
  return result;
}

double readDecimal(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos)
    return 0.0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t start = i;
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  std::size_t significant = 0; // digits from the first non-zero one on
  std::size_t decimals = 0;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) {
      ++digits;
      decimals += inFraction ? 1 : 0;
      if (significant > 0 || c != '0') {
        ++significant;
        if (significant <= 19)
          mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      }
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      break;
    }
  }
  if (digits == 0)
    return 0.0;
  double value = 0.0;
  if (significant <= 19 && exactDecimalValue(mantissa, decimals, negative, value))
    return value;
  double magnitude = convertSlowly(text.substr(start, i - start));
  return negative ? -magnitude : magnitude;
}
