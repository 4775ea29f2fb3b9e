// A pattern of one character class: "[set]" or "[^set]", optionally followed by "+" for a run
// of one or more such characters, matching by a table lookup. Published with RWCString::index for
// the library's callers; the filter reads its point lines without it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

struct RWCMatch {
  std::size_t position; // RW_NPOS when nothing matched
  std::size_t length;
};

class RWCRegexp {
public:
  // The pattern is a constant of the program; a pattern of another shape matches nothing.
  explicit RWCRegexp(std::string_view pattern);

  bool matches(unsigned char c) const { return inClass_[c]; }
  // The leftmost match at or after `start`.
  RWCMatch find(std::string_view text, std::size_t start = 0) const {
    for (std::size_t i = start; i < text.size(); ++i) {
      if (!matches(static_cast<unsigned char>(text[i])))
        continue;
      std::size_t end = i + 1;
      while (repeated_ && end < text.size() && matches(static_cast<unsigned char>(text[end])))
        ++end;
      return {i, end - i};
    }
    return {std::string_view::npos, 0};
  }

private:
  std::array<bool, 256> inClass_{};
  bool repeated_ = false;
};
