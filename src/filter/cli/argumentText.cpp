// The argument texts the programs accept.
#include "argumentText.h"

#include <algorithm>
#include <limits>

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr std::string_view epsgPrefix = "EPSG:";
} // namespace

bool isHelpOrVersion(std::span<const char *const> args) {
  if (args.size() != 2)
    return false;
  std::string_view request = args[1];
  return request == "--help" || request == "--version";
}

// When the text is all blanks it comes back whole rather than empty, so "  " stays "  "; an empty
// text stays empty.
std::string_view withoutBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return text;
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isToleranceText(std::string_view text) {
  text = withoutBlanks(text);
  // An all-blank text comes back from withoutBlanks unchanged, so a leading blank here is what
  // refuses it.
  if (text.empty() || text.front() == ' ')
    return false;
  if (text.front() == '+' || text.front() == '-')
    text.remove_prefix(1);
  return isPlainNumber(text);
}

bool isPlainNumber(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (isDigit(c))
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  // A point alone, ".", has no digit and is refused, while "1." and ".5" pass.
  return digit;
}

std::optional<std::size_t> readPointLimit(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
    return std::nullopt;
  std::size_t limit = 0;
  constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();
  for (char c : text) {
    auto digit = static_cast<std::size_t>(c - '0');
    // The limit saturates: once another digit would pass the largest size_t, it stays at the
    // largest, which is above any tenth of it. So "99999999999999999999999" reads as the largest
    // count.
    limit = limit > (largest - digit) / 10 ? largest : limit * 10 + digit;
  }
  if (limit < 2)
    return std::nullopt;
  return limit;
}

bool isEpsgCode(std::string_view code) {
  if (!code.starts_with(epsgPrefix))
    return false;
  code.remove_prefix(epsgPrefix.size());
  return !code.empty() && std::all_of(code.begin(), code.end(), isDigit);
}
