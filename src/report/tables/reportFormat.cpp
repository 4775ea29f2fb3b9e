// Number formatting: doubles through doubleText (the same bytes on every platform), counts with
// std::to_chars, and HTML escaping.
#include "reportFormat.h"

#include "doubleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Writes "nan", "inf" or "-inf" and returns true for a value that is not finite.
bool appendNonFinite(std::string &out, double value) {
  // Handled before formatting so both appenders write these three texts alike, whatever doubleText
  // would write.
  if (std::isnan(value)) {
    out += "nan";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return true;
  }
  return false;
}

// Drops the sign of a number appended from `start` on that shows as zero.
void dropZeroSign(std::string &out, std::size_t start) {
  std::string_view text = std::string_view(out).substr(start);
  // A number left with only '-', '0' and '.' shows as zero. So -0.0004 with three decimals gives
  // "-0.000", which becomes "0.000", and -0.0 in shortest form becomes "0".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
    out.erase(start, 1);
}
} // namespace

void appendFixed(std::string &out, double value, int decimals) {
  if (appendNonFinite(out, value))
    return;
  std::size_t start = out.size();
  // Decimals outside 0 to 9 are clamped, so 12 becomes 9 and -1 becomes 0.
  appendFixedDecimals(out, value, std::clamp(decimals, 0, 9));
  dropZeroSign(out, start);
}

void appendShortest(std::string &out, double value) {
  if (appendNonFinite(out, value))
    return;
  std::size_t start = out.size();
  appendShortestFixed(out, value);
  dropZeroSign(out, start);
}

void appendCount(std::string &out, std::size_t value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // On a conversion error nothing is appended.
  out.append(buffer, error == std::errc{} ? static_cast<std::size_t>(end - buffer) : 0);
}

void appendGroupedCount(std::string &out, std::size_t value) {
  std::string digits;
  appendCount(digits, value);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A thin space (U+2009, three UTF-8 bytes) goes before each digit that has a multiple of three
    // digits from it to the end, so 1234567 becomes 1 234 567.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += "\u2009";
    out += digits[i];
  }
}

double reductionPercent(std::size_t in, std::size_t out) {
  if (in == 0)
    return 0.0;
  // The result is negative when `out` exceeds `in`: 4 in and 1 out give 75, while 2 in and 3 out
  // give -50.
  return 100.0 * (static_cast<double>(in) - static_cast<double>(out)) / static_cast<double>(in);
}

void appendReduction(std::string &text, std::size_t in, std::size_t out) {
  appendFixed(text, reductionPercent(in, out), 1);
}

void appendEscaped(std::string &out, std::string_view text) {
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&#39;";
      break;
    default:
      out += c;
    }
  }
}

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++width;
  return width;
}
