// A carriage return that ends a line belongs to the line's end, as in files written with CRLF
// line ends: it plays no part in reading the line, and the line is written back with it.
#pragma once

#include <string_view>

inline bool endsInCarriageReturn(std::string_view line) {
  return line.ends_with('\r');
}

inline std::string_view withoutLineEnd(std::string_view line) {
  return endsInCarriageReturn(line) ? line.substr(0, line.size() - 1) : line;
}
