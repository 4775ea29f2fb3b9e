// Character-class patterns.
#include "RWCRegexp.h"

RWCRegexp::RWCRegexp(std::string_view pattern) {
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
  // Every byte between the brackets is listed literally, with no ranges: "[a-c]" lists 'a', '-'
  // and 'c'.
  std::array<bool, 256> listed{};
  for (char c : pattern)
    listed[static_cast<unsigned char>(c)] = true;
  for (std::size_t i = 0; i < inClass_.size(); ++i)
    inClass_[i] = listed[i] != negated;
}
