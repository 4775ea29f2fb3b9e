// Keyword extraction.
#include "extractKey.h"

#include <string>

// Builds the key in two steps: the head before the first ':' (the whole line when there is none)
// is copied into a std::string without its blanks, then capitalized with toUpper.
RWCString extractKey(std::string_view line) {
  std::string key;
  for (char c : line.substr(0, line.find(':'))) {
    if (c != ' ')
      key.push_back(c);
  }
  RWCString upper(std::string_view{key});
  upper.toUpper();
  return upper;
}

// Capitalizes a to z one character at a time and stops at the first mismatch or extra character.
// For example, "ENDX:" against "END" fails at its fourth character, and "EN:" fails at the final
// size check.
bool keyIs(std::string_view line, std::string_view key) {
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos)
    return false;
  std::size_t matched = 0;
  for (char c : line.substr(0, colon)) {
    if (c == ' ')
      continue;
    char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (matched == key.size() || key[matched] != upper)
      return false;
    ++matched;
  }
  return matched == key.size();
}
