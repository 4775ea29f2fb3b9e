// Output buffering over write(2).
#include "LineWriter.h"

#include <unistd.h>

#include <cerrno>

namespace {
constexpr std::size_t bufferCapacity = std::size_t{1} << 20;
}

LineWriter::LineWriter(int fd)
    : fd_(fd), buffer_(new char[bufferCapacity]), capacity_(bufferCapacity) {}

LineWriter::LineWriter(std::string &sink) : sink_(&sink) {}

void LineWriter::writeSlow(std::string_view text) {
  flush();
  if (text.size() >= capacity_) {
    writeAll(text.data(), text.size());
    return;
  }
  text.copy(buffer_.get(), text.size());
  used_ = text.size();
}

bool LineWriter::flush() {
  if (used_ > 0)
    writeAll(buffer_.get(), used_);
  used_ = 0;
  return !failed_;
}

void LineWriter::writeAll(const char *data, std::size_t size) {
  while (size > 0 && !failed_) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      failed_ = true;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}
