// Number formatting with std::to_chars into buffers large enough for any double, and HTML
// escaping.
#include "reportFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// A double in fixed notation has at most 309 digits before the point.
constexpr std::size_t numberBufferSize = 400;

// Writes "nan", "inf" or "-inf" and returns true for a value that is not finite.
bool appendNonFinite(std::string &out, double value) {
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

// Appends the converted text, without the sign of a value that shows as zero.
void appendConverted(std::string &out, const char *begin, std::to_chars_result result) {
  if (result.ec != std::errc{}) {
    out += "?";
    return;
  }
  std::string_view text(begin, static_cast<std::size_t>(result.ptr - begin));
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
    text.remove_prefix(1);
  out += text;
}
} // namespace

void appendFixed(std::string &out, double value, int decimals) {
  if (appendNonFinite(out, value))
    return;
  decimals = std::clamp(decimals, 0, 9);
  char buffer[numberBufferSize];
  appendConverted(
      out, buffer,
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals));
}

void appendShortest(std::string &out, double value) {
  if (appendNonFinite(out, value))
    return;
  char buffer[numberBufferSize];
  appendConverted(out, buffer,
                  std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed));
}

void appendCount(std::string &out, std::size_t value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc{} ? static_cast<std::size_t>(end - buffer) : 0);
}

void appendGroupedCount(std::string &out, std::size_t value) {
  std::string digits;
  appendCount(digits, value);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += "\u2009";
    out += digits[i];
  }
}

double reductionPercent(std::size_t in, std::size_t out) {
  if (in == 0)
    return 0.0;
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
