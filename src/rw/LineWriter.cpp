// Output buffering over the system's write.
#include "LineWriter.h"

#include "platform.h"

namespace {
constexpr std::size_t bufferCapacity = std::size_t{1} << 20;
// Small enough to stay in the cache while it is filled and emptied again.
constexpr std::size_t discardCapacity = std::size_t{1} << 14;
} // namespace

LineWriter::LineWriter(int fd) : LineWriter(fd, bufferCapacity) {}

LineWriter::LineWriter(int fd, std::size_t capacity)
    : fd_(fd), buffer_(new char[capacity]), capacity_(capacity) {}

LineWriter LineWriter::discarding() {
  LineWriter writer(-1, discardCapacity);
  writer.discard_ = true;
  return writer;
}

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
  if (discard_)
    return;
  while (size > 0 && !failed_) {
    std::ptrdiff_t n = writeSome(fd_, data, size);
    if (n <= 0) {
      failed_ = true;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}
