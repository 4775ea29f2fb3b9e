// Writing JSON numbers from the report's texts, and booleans.
#include "jsonText.h"

#include <cstddef>

namespace {
bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}
} // namespace

void appendJsonNumberText(std::string &out, std::string_view number) {
  std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
  std::size_t point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  // JSON allows no leading zeros: "007" is no number there.
  bool valid = isDigits(whole) && (whole.size() == 1 || whole[0] != '0') &&
               (point == std::string_view::npos || isDigits(digits.substr(point + 1)));
  out += valid ? number : std::string_view("null");
}

void appendJsonBool(std::string &out, bool value) {
  out += value ? "true" : "false";
}
