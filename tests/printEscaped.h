// Readable names for table rows whose texts hold control characters or bytes above 126.
#pragma once

#include <ostream>
#include <string_view>

// Quoted text with control characters, bytes above 126 and ';' escaped, for test names.
inline void printEscaped(std::string_view text, std::ostream *os) {
  static constexpr char hex[] = "0123456789ABCDEF";
  *os << '"';
  for (char ch : text) {
    auto u = static_cast<unsigned char>(ch);
    if (ch == '\t')
      *os << "\\t";
    else if (ch == '\n')
      *os << "\\n";
    else if (ch == '\r')
      *os << "\\r";
    else if (u < 32 || u > 126 || ch == ';' || ch == '\\')
      *os << "\\x" << hex[u >> 4] << hex[u & 15];
    else
      *os << ch;
  }
  *os << '"';
}
