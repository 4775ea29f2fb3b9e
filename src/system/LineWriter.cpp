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
    : target_(target), ownBuffer_(capacity > 0 ? new char[capacity] : nullptr),
      buffer_(ownBuffer_.get()), capacity_(capacity) {}

LineWriter::LineWriter(int fd) : LineWriter(Target::descriptor, fileCapacity) {
  fd_ = fd;
}

LineWriter::LineWriter(std::string &sink) : LineWriter(Target::string, memoryCapacity) {
  sink_ = &sink;
}

LineWriter LineWriter::into(GrowingBlock<char> &block) {
  LineWriter writer(Target::block, 0);
  writer.block_ = &block;
  writer.buffer_ = block.data();
  writer.capacity_ = block.capacity();
  writer.used_ = block.size();
  return writer;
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
  if (target_ == Target::block) {
    growBlock(text.size());
    text.copy(buffer_ + used_, text.size());
    used_ += text.size();
    return;
  }
  std::size_t room = capacity_ - used_;
  text.copy(buffer_ + used_, room);
  text.remove_prefix(room);
  passOn(buffer_, capacity_);
  while (text.size() > capacity_) {
    passOn(text.data(), capacity_);
    text.remove_prefix(capacity_);
  }
  text.copy(buffer_, text.size());
  used_ = text.size();
}

// The block's memory is the buffer: it grows, and is never passed on.
void LineWriter::growBlock(std::size_t more) {
  block_->setSize(used_);
  block_->reserve(used_ + more);
  buffer_ = block_->data();
  capacity_ = block_->capacity();
}

bool LineWriter::flush() {
  if (target_ == Target::block) {
    block_->setSize(used_);
    return true;
  }
  if (used_ > 0)
    passOn(buffer_, used_);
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
  case Target::block:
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
