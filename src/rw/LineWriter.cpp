// Output buffering over the system's write, a string or nothing: the target is chosen once per
// buffer passed on, never per write.
#include "LineWriter.h"

#include "platform.h"

namespace {
constexpr std::size_t fileCapacity = std::size_t{1} << 20;
// Small enough to stay in the cache while it is filled and emptied again.
constexpr std::size_t memoryCapacity = std::size_t{1} << 14;
} // namespace

LineWriter::LineWriter(Target target, std::size_t capacity)
    : target_(target), buffer_(new char[capacity]), capacity_(capacity) {}

LineWriter::LineWriter(int fd) : LineWriter(Target::descriptor, fileCapacity) {
  fd_ = fd;
}

LineWriter::LineWriter(std::string &sink) : LineWriter(sink, memoryCapacity) {}

LineWriter::LineWriter(std::string &sink, std::size_t capacity)
    : LineWriter(Target::string, capacity) {
  sink_ = &sink;
}

LineWriter LineWriter::discarding() {
  return LineWriter(Target::nowhere, memoryCapacity);
}

LineWriter LineWriter::limited(std::string &sink, std::size_t capacity, std::size_t limit) {
  LineWriter writer(Target::string, capacity);
  writer.sink_ = &sink;
  writer.limit_ = limit;
  return writer;
}

// Called with more than fits: fills the buffer and passes it on, passes on whole buffers' worth
// of the text directly while more than that remains, and keeps the rest.
void LineWriter::writeSlow(std::string_view text) {
  std::size_t room = capacity_ - used_;
  text.copy(buffer_.get() + used_, room);
  text.remove_prefix(room);
  passOn(buffer_.get(), capacity_);
  while (text.size() > capacity_) {
    passOn(text.data(), capacity_);
    text.remove_prefix(capacity_);
  }
  text.copy(buffer_.get(), text.size());
  used_ = text.size();
}

bool LineWriter::flush() {
  if (used_ > 0)
    passOn(buffer_.get(), used_);
  used_ = 0;
  return !failed_;
}

void LineWriter::passOn(const char *data, std::size_t size) {
  passed_ += size;
  writeAll(data, size);
}

void LineWriter::writeAll(const char *data, std::size_t size) {
  switch (target_) {
  case Target::nowhere:
    return;
  case Target::string:
    if (!failed_ && size > limit_ - sink_->size()) {
      sink_->append(data, limit_ - sink_->size());
      failed_ = true;
    }
    if (!failed_)
      sink_->append(data, size);
    return;
  case Target::descriptor:
    break;
  }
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
