// Number formatting with std::to_chars into buffers large enough for any double, and HTML
// escaping.
#include "reportFormat.h"

#include <charconv>
#include <cmath>

namespace {
// A double in fixed notation has at most 309 digits before the point.
constexpr std::size_t numberBufferSize = 400;
} // namespace

void appendFixed(std::string &out, double value, int decimals) {
  // NaN and infinities are written as words before to_chars sees them.
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  // The number of decimals is clamped to the range 0 to 9.
  if (decimals < 0)
    decimals = 0;
  if (decimals > 9)
    decimals = 9;
  // 400 bytes hold up to 309 integer digits, a sign, the point and 9 decimals.
  char buffer[numberBufferSize];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) {
    out += "?";
    return;
  }
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  // A value that rounds to zero is shown without a sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
    text.remove_prefix(1);
  out += text;
}

void appendCount(std::string &out, std::size_t value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // If to_chars fails, nothing is appended.
  out.append(buffer, error == std::errc{} ? static_cast<std::size_t>(end - buffer) : 0);
}

void appendGroupedCount(std::string &out, std::size_t value) {
  std::string digits;
  appendCount(digits, value);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A thin space (U+2009) goes before each group of three digits counted from the right.
    // Example: for 1234567 there are 7 digits; at i=1 the remainder is 6, which divides by 3, and
    // at i=4 it is 3, giving "1 234 567" with thin spaces.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += "\u2009";
    out += digits[i];
  }
}

void appendReduction(std::string &text, std::size_t in, std::size_t out) {
  double percent = 0.0;
  // With no input points the result is 0.0 instead of a division by zero. Example: in 200 and out
  // 150 gives 25.0. If out is greater than in, the result is negative.
  if (in > 0)
    percent =
        100.0 * (static_cast<double>(in) - static_cast<double>(out)) / static_cast<double>(in);
  appendFixed(text, percent, 1);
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
      // Both kinds of quote are escaped, so the text can go into attribute values quoted either
      // way.
      out += "&#39;";
      break;
    default:
      out += c;
    }
  }
}

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  // Bytes that are not continuation bytes are counted, which gives one per UTF-8 character; the
  // three-byte thin space counts as 1.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++width;
  return width;
}
