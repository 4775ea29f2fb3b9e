// Keyword extraction.
#include "extractKey.h"

#include <string>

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
