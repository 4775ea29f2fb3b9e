// The progress line's carriage returns and blanks, and the buffer that puts messages on a clean
// line.
#include "progressLine.h"

#include <algorithm>
#include <ostream>

ProgressLine::ProgressLine(std::ostream &terminal)
    : stream_(terminal), terminal_(terminal.rdbuf()), erasing_(*this) {
  // Longer than any progress text and its blanks, so that showing it never allocates.
  sequence_.reserve(256);
  // rdbuf() clears the stream's state, which stays as it was.
  std::ios_base::iostate state = stream_.rdstate();
  stream_.rdbuf(&erasing_);
  stream_.setstate(state);
}

ProgressLine::~ProgressLine() {
  try {
    erase();
  } catch (...) {
    // A line that cannot be erased leaves nothing to do.
  }
  std::ios_base::iostate state = stream_.rdstate();
  stream_.rdbuf(terminal_);
  stream_.setstate(state);
}

void ProgressLine::show(std::string_view text) {
  sequence_.assign(1, '\r');
  sequence_.append(text);
  if (text.size() < width_)
    sequence_.append(width_ - text.size(), ' ');
  width_ = std::max(width_, text.size());
  send();
}

void ProgressLine::erase() {
  if (width_ == 0)
    return;
  sequence_.assign(1, '\r');
  sequence_.append(width_, ' ');
  sequence_ += '\r';
  width_ = 0;
  send();
}

void ProgressLine::send() {
  terminal_->sputn(sequence_.data(), static_cast<std::streamsize>(sequence_.size()));
  terminal_->pubsync();
}

ProgressLine::ErasingBuffer::int_type ProgressLine::ErasingBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof()))
    return traits_type::not_eof(c);
  line_.erase();
  return line_.terminal_->sputc(traits_type::to_char_type(c));
}

std::streamsize ProgressLine::ErasingBuffer::xsputn(const char *text, std::streamsize size) {
  if (size > 0)
    line_.erase();
  return line_.terminal_->sputn(text, size);
}

int ProgressLine::ErasingBuffer::sync() {
  return line_.terminal_->pubsync();
}
