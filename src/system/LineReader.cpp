// Block reading and line splitting.
#include "LineReader.h"

#include "platform.h"

#include <cstring>
#include <utility>

namespace {
// One block of 1 MiB to start; refill doubles it for longer lines.
constexpr std::size_t initialCapacity = std::size_t{1} << 20;
}

LineReader::LineReader(int fd)
    : LineReader([fd](char *buffer, std::size_t size) { return readSome(fd, buffer, size); }) {}

LineReader::LineReader(BlockSource source)
    : source_(std::move(source)), buffer_(new char[initialCapacity]), capacity_(initialCapacity),
      begin_(buffer_.get()), end_(buffer_.get()) {}

// No buffer or source here: atEnd_ is already true, so readLine never calls refill.
LineReader::LineReader(std::string_view text)
    : begin_(text.data()), end_(text.data() + text.size()), atEnd_(true) {}

bool LineReader::readLine(std::string_view &line) {
  // scanned counts the bytes after begin_ that are already known to hold no newline, so after a
  // refill the search starts past them and a long line is not searched again from its start.
  std::size_t scanned = 0;
  for (;;) {
    auto available = static_cast<std::size_t>(end_ - begin_);
    const void *nl =
        available > scanned ? std::memchr(begin_ + scanned, '\n', available - scanned) : nullptr;
    if (nl != nullptr) {
      const char *newline = static_cast<const char *>(nl);
      line = std::string_view(begin_, static_cast<std::size_t>(newline - begin_));
      begin_ = newline + 1;
      return true;
    }
    scanned = available;
    if (atEnd_) {
      if (available == 0)
        return false;
      // The last line, which has no newline, is still returned.
      line = std::string_view(begin_, available);
      begin_ = end_;
      return true;
    }
    // A read error returns false with failed_ set. At a clean end, refill returns true, and the
    // next pass returns what is left.
    if (!refill())
      return false;
  }
}

// Moves the unconsumed bytes to the front of the buffer, grows it when a line fills it, and
// reads more. False on a read error.
bool LineReader::refill() {
  auto pending = static_cast<std::size_t>(end_ - begin_);
  // A buffer that is full from begin_ holds part of one line. It is doubled, for example from 1
  // MiB to 2 MiB, and the bytes are copied.
  if (pending == capacity_) {
    std::size_t grown = capacity_ * 2;
    std::unique_ptr<char[]> larger(new char[grown]);
    std::memcpy(larger.get(), begin_, pending);
    buffer_ = std::move(larger);
    capacity_ = grown;
  } else if (begin_ != buffer_.get()) {
    // memmove is needed because the pending bytes may overlap the front of the buffer.
    std::memmove(buffer_.get(), begin_, pending);
  }
  begin_ = buffer_.get();
  end_ = begin_ + pending;
  std::ptrdiff_t n = source_(buffer_.get() + pending, capacity_ - pending);
  if (n > 0) {
    end_ += n;
    return true;
  }
  atEnd_ = true;
  // A count of 0 is the end of input and a negative count is an error. Both stop later reads.
  failed_ = n < 0;
  return !failed_;
}
