// An output stream that appends to a string and lets exhausted memory through as std::bad_alloc.
// A string stream would set its bad bit instead and drop the rest of the text without a word.
#pragma once

#include <ios>
#include <ostream>
#include <streambuf>
#include <string>

class AppendingBuffer : public std::streambuf {
public:
  explicit AppendingBuffer(std::string &text) : text_(text) {}

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      text_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char *s, std::streamsize n) override {
    text_.append(s, static_cast<std::size_t>(n));
    return n;
  }

private:
  std::string &text_;
};

// The buffer is a base, so that it exists before the stream that writes to it.
class AppendingStream : private AppendingBuffer, public std::ostream {
public:
  explicit AppendingStream(std::string &text) : AppendingBuffer(text), std::ostream(this) {
    // A stream rethrows what its buffer threw only when asked to.
    exceptions(std::ios::badbit);
  }
};
