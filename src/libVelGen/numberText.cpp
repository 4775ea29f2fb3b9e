// Correctly rounded decimal conversion: std::from_chars gives the double nearest to the
// decimal, as the C library's conversion does; the rare texts that it refuses (results that
// overflow or underflow) go to the C library itself so that every result is the same.
#include "numberText.h"

#include "vellib/gen/textRoutines.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool passesNumberTest(std::string_view text) {
  std::size_t last = 0;
  chrlnb(text.data(), last, text.size());
  if (last == 0)
    return false;
  for (char c : text.substr(0, last)) {
    if (!((c >= '-' && c <= '9') || c == ' ' || c == '+'))
      return false;
  }
  return true;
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
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0)
    return 0.0;
  std::string_view number = text.substr(start, i - start);
  double magnitude = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (error != std::errc() || end != number.data() + number.size())
    magnitude = std::strtod(std::string(number).c_str(), nullptr);
  return negative ? -magnitude : magnitude;
}
