// Backward search for the last window of a text that differs from a pattern.
#include "vellib/gen/textRoutines.h"

#include <cstring>

std::size_t nindxr(const char *text, const char *pattern, std::size_t textLength,
                   std::size_t patternLength) {
  if (patternLength == 0 || patternLength > textLength)
    return 0;
  for (std::size_t j = textLength - patternLength + 1; j >= 1; --j) {
    if (std::memcmp(text + j - 1, pattern, patternLength) != 0)
      return j;
  }
  return 0;
}
