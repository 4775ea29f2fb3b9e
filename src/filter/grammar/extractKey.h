// The keyword of a line: what decides how the reader treats it. One rule makes it, whether the
// key is built as a text or compared in place.
#pragma once

#include "RWCString.h"

#include <string_view>

// Hands `take` the characters of the key of a line whose text before its first ':' is `head`,
// one by one: every blank is dropped and a to z become capitals; tabs and other characters
// stay as they are. Stops as soon as `take` returns false, and returns whether it went through.
template <class Take> bool forEachKeyCharacter(std::string_view head, Take &&take) {
  for (char c : head) {
    if (c == ' ')
      continue;
    if (!take(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c))
      return false;
  }
  return true;
}

// The key of `line`, so "  Begin Cross - Sections : 5" gives "BEGINCROSS-SECTIONS". The caller
// passes a line that holds a ':'.
RWCString extractKey(std::string_view line);

// Whether extractKey(line) would equal `key`, which is in capitals; without building the key.
// The line need not hold a ':'; one without has no key.
bool keyIs(std::string_view line, std::string_view key);
