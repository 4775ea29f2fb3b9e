// Character-class patterns.
#include "RWCRegexp.h"

#include "RWCString.h"

RWCRegexp::RWCRegexp(std::string_view pattern) {
  // A trailing plus is stripped before the bracket check, so "[ab]+" is read as the class "[ab]"
  // with repetition on.
  if (pattern.ends_with('+')) {
    repeated_ = true;
    pattern.remove_suffix(1);
  }
  if (pattern.size() < 2 || pattern.front() != '[' || pattern.back() != ']')
    return;
  pattern = pattern.substr(1, pattern.size() - 2);
  bool negated = pattern.starts_with('^');
  if (negated)
    pattern.remove_prefix(1);
  std::array<bool, 256> listed{};
  for (char c : pattern)
    listed[static_cast<unsigned char>(c)] = true;
  // The comparison with negated inverts the listing: for "[^ab]", 'a' is listed and becomes false,
  // and 'c' is unlisted and becomes true.
  for (std::size_t i = 0; i < inClass_.size(); ++i)
    inClass_[i] = listed[i] != negated;
}

RWCMatch RWCRegexp::find(std::string_view text, std::size_t start) const {
  for (std::size_t i = start; i < text.size(); ++i) {
    if (!matches(static_cast<unsigned char>(text[i])))
      continue;
    std::size_t end = i + 1;
    // With repeated_, the match runs on over each following byte in the class: "[ab]+" in "xabay"
    // from 0 gives {1, 3}.
    while (repeated_ && end < text.size() && matches(static_cast<unsigned char>(text[end])))
      ++end;
    return {i, end - i};
  }
  return {RW_NPOS, 0};
}
