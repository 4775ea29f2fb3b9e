// Text value operations.
#include "RWCString.h"

#include "RWCRegexp.h"

#include <ostream>

std::size_t RWCString::index(const RWCRegexp &pattern, std::size_t start) const {
  return pattern.find(text_, start).position;
}

RWCString RWCString::operator()(std::size_t start, std::size_t n) const {
  // substr clamps `n` to what remains, so "abc"(1, 10) gives "bc".
  if (start >= text_.size())
    return {};
  return RWCString(std::string_view(text_).substr(start, n));
}

RWCString &RWCString::remove(std::size_t pos) {
  // A position at or past the end leaves the text as it is.
  if (pos < text_.size())
    text_.resize(pos);
  return *this;
}

RWCString &RWCString::remove(std::size_t pos, std::size_t n) {
  // erase clamps `n` too: "abcdef".remove(4, 10) gives "abcd".
  if (pos < text_.size())
    text_.erase(pos, n);
  return *this;
}

RWCString &RWCString::toUpper() {
  for (char &c : text_) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return *this;
}

std::ostream &operator<<(std::ostream &os, const RWCString &s) {
  // Written as a string_view, so the stream's width and fill apply to the whole text.
  return os << std::string_view(s);
}
