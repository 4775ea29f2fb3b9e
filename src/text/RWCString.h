// A small text value: a byte string, as the filter's library API hands out a line's keyword
// (extractKey) and a number's text (VelDouble::string). The filter itself only builds, compares
// and views it; the accessors, searches, cuts, case change and stream output are published for
// the library's other callers and tested as such. Positions count from 0; a search that finds
// nothing returns RW_NPOS.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class RWCRegexp;

inline constexpr std::size_t RW_NPOS = std::string_view::npos;

class RWCString {
public:
  RWCString() = default;
  RWCString(const char *text) : text_(text) {}
  RWCString(std::string_view text) : text_(text) {}

  std::size_t length() const { return text_.size(); }
  bool isNull() const { return text_.empty(); }
  const char *data() const { return text_.c_str(); }
  operator std::string_view() const { return text_; }

  std::size_t index(std::string_view pattern, std::size_t start = 0) const {
    return text_.find(pattern, start);
  }
  // Position of the leftmost match of `pattern` at or after `start`.
  std::size_t index(const RWCRegexp &pattern, std::size_t start = 0) const;
  bool contains(std::string_view pattern) const { return index(pattern) != RW_NPOS; }

  // The n characters from `start`; a start of RW_NPOS gives an empty text.
  RWCString operator()(std::size_t start, std::size_t n) const;
  // Cuts the text at `pos`.
  RWCString &remove(std::size_t pos);
  // Deletes n characters at `pos`.
  RWCString &remove(std::size_t pos, std::size_t n);
  // a to z become A to Z; nothing else changes, whatever the locale.
  RWCString &toUpper();

  friend bool operator==(const RWCString &a, std::string_view b) { return a.text_ == b; }

private:
  std::string text_;
};

// Writes the characters; a field width set on the stream just before is honoured, then reset.
std::ostream &operator<<(std::ostream &os, const RWCString &s);
