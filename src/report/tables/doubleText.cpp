// Doubles as text with {fmt}: its exact fixed-precision formatting for a number of decimals, and
// its shortest round-trip digits laid out again as std::to_chars lays them out, which chooses
// between fixed and scientific notation otherwise than {fmt} does.
#include "doubleText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace {
// The shortest digits of a finite positive double, d1 d2 ... dn without leading or trailing
// zeros, and the power of ten of d1.
struct ShortestDigits {
  std::array<char, 32> text; // {fmt}'s shortest form (at most 24 characters), point taken out
  std::size_t first;
  std::size_t count;
  int exponent;

  std::string_view digits() const { return {text.data() + first, count}; }
};

// Reads the digits back from {fmt}'s shortest form: "1.2345e-06", "0.001", "12300", "123.45".
ShortestDigits shortestDigits(double magnitude) {
  ShortestDigits result{};
  char *text = result.text.data();
  auto written = fmt::format_to_n(text, result.text.size(), "{}", magnitude);
  std::size_t size = std::min(written.size, result.text.size());
  std::string_view form(text, size);
  if (std::size_t e = form.find('e'); e != std::string_view::npos) {
    std::size_t start = form[e + 1] == '+' ? e + 2 : e + 1;
    std::from_chars(text + start, text + size, result.exponent);
    size = e;
  }
  std::size_t point = std::string_view(text, size).find('.');
  int integerDigits = static_cast<int>(std::min(point, size));
  if (point < size) {
    std::copy(text + point + 1, text + size, text + point);
    --size;
  }
  std::size_t first = 0;
  for (; text[first] == '0'; ++first)
    --integerDigits;
  while (text[size - 1] == '0')
    --size;
  result.first = first;
  result.count = size - first;
  result.exponent += integerDigits - 1;
  return result;
}

int fixedLength(const ShortestDigits &d) {
  int n = static_cast<int>(d.count);
  if (d.exponent >= n - 1)
    return d.exponent + 1;
  return d.exponent >= 0 ? n + 1 : n + 1 - d.exponent;
}

int scientificLength(const ShortestDigits &d) {
  int n = static_cast<int>(d.count);
  return n + (n > 1 ? 1 : 0) + 2 + (std::abs(d.exponent) >= 100 ? 3 : 2);
}

void appendFixedLayout(std::string &out, const ShortestDigits &d, double magnitude) {
  std::string_view digits = d.digits();
  int n = static_cast<int>(d.count);
  if (d.exponent >= n) {
    // Beyond 2^53 the zeros after the shortest digits would not give the double's value.
    fmt::format_to(std::back_inserter(out), "{:.0f}", magnitude);
    return;
  }
  if (d.exponent >= 0) {
    std::size_t integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    out += digits.substr(0, integerDigits);
    if (integerDigits < digits.size()) {
      out += '.';
      out += digits.substr(integerDigits);
    }
    return;
  }
  out += "0.";
  out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
  out += digits;
}

void appendScientificLayout(std::string &out, const ShortestDigits &d) {
  std::string_view digits = d.digits();
  out += digits.front();
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  fmt::format_to(std::back_inserter(out), "e{}{:02}", d.exponent < 0 ? '-' : '+',
                 std::abs(d.exponent));
}

// Writes the sign, and "nan", "inf" or "0", and returns true for a value whose digits need no
// layout.
bool appendSignAndSpecial(std::string &out, double value) {
  if (std::signbit(value))
    out += '-';
  if (std::isnan(value))
    out += "nan";
  else if (std::isinf(value))
    out += "inf";
  else if (value == 0.0)
    out += '0';
  else
    return false;
  return true;
}
} // namespace

void appendFixedDecimals(std::string &out, double value, int decimals) {
  fmt::format_to(std::back_inserter(out), "{:.{}f}", value, decimals);
}

void appendShortestFixed(std::string &out, double value) {
  if (appendSignAndSpecial(out, value))
    return;
  double magnitude = std::fabs(value);
  appendFixedLayout(out, shortestDigits(magnitude), magnitude);
}

void appendShortestPlain(std::string &out, double value) {
  if (appendSignAndSpecial(out, value))
    return;
  double magnitude = std::fabs(value);
  ShortestDigits digits = shortestDigits(magnitude);
  if (scientificLength(digits) < fixedLength(digits))
    appendScientificLayout(out, digits);
  else
    appendFixedLayout(out, digits, magnitude);
}
