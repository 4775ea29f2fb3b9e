// The key of a line, built or compared in place.
#include "extractKey.h"

#include <cstddef>
#include <string>

RWCString extractKey(std::string_view line) {
  std::string key;
  forEachKeyCharacter(line.substr(0, line.find(':')), [&key](char c) {
    key.push_back(c);
    // Always true, so every key character is taken and the walk never stops early.
    return true;
  });
  return RWCString(std::string_view{key});
}

// A line without a ':' has no key, so it never matches.
bool keyIs(std::string_view line, std::string_view key) {
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos)
    return false;
  std::size_t matched = 0;
  return forEachKeyCharacter(line.substr(0, colon),
                             [key, &matched](char c) {
                               // A character beyond the key's length, or one that differs, ends
                               // the walk with false. The size check after it rejects a key that
                               // is only a prefix.
                               if (matched == key.size() || key[matched] != c)
                                 return false;
                               ++matched;
                               return true;
                             }) &&
         matched == key.size();
}
