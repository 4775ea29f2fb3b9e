// Reading numbers from text: the number character test and the standard text-to-double
// conversion (atof), done in one pass without copying the text or consulting the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

// A text scanned for reading as a number. Like the C routines, the test and the conversion see
// the text only up to a zero byte; the first point is searched for in the whole text.
struct NumberText {
  bool passes;            // some non-blank, and only blanks, signs, points, slashes, digits
  std::string_view chars; // the text up to a zero byte
  std::size_t firstPoint; // position of the first '.' in the whole text, or npos
};

NumberText scanNumberText(std::string_view text);

// What atof gives for a text that passed the test: leading blanks skipped, an optional sign,
// digits with at most one point, stopping at the first character that cannot continue the
// number; 0.0 when there are no digits.
double readDecimal(std::string_view text);

// The common case in one pass: when the whole text is an optional sign, digits and at most one
// point, with at most 19 digits of which at most 22 decimals, stores what atof gives and the
// number of decimals, and returns true. Otherwise changes nothing and returns false.
bool readPlainDecimal(std::string_view text, double &value, int &decimals);

// The same for the plain decimal at the start of [p, end), which the text may go on after:
// returns where it ends, or null (changing nothing) when there is none to read this way. The
// caller decides whether what follows may end a number.
const char *readPlainDecimalPrefix(const char *p, const char *end, double &value, int &decimals);

// The value of the first `count` (1 to 8) of eight digit characters read as one little-endian
// word, the first digit in the lowest byte: pairs, then fours, then all eight are combined in
// parallel.
inline std::uint64_t leadingDigitsValue(std::uint64_t characters, int count) {
  std::uint64_t digits = characters ^ 0x3030303030303030u;
  digits <<= 8 * (8 - count); // the bytes after the first `count` drop out, zeros lead
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
  digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
  return (digits & 0xFFFFFFFFu) * 10000 + (digits >> 32);
}

inline constexpr std::uint64_t powersOfTen[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};

// What atof gives for the decimal ±mantissa / 10^fraction, when the mantissa (at most 2^53) and
// the power of ten (at most 10^22) are exact doubles: the one rounding of the division is then
// the conversion's. False, changing nothing, otherwise.
inline bool exactDecimalValue(std::uint64_t mantissa, int fraction, bool negative, double &value) {
  static constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (mantissa > std::uint64_t{1} << 53 || fraction < 0 ||
      fraction >= static_cast<int>(std::size(exactPowers)))
    return false;
  double magnitude = static_cast<double>(mantissa) / exactPowers[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}
