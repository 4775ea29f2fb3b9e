// Buffered output to a file descriptor, to a string in memory, or to nowhere. Nothing reaches
// the target until the buffer is full and more output follows, or flush() is called; the first
// failed write is remembered and later output is discarded, so callers check failed() where
// stopping early pays and flush() at the end. When the buffer is passed on depends only on how
// many bytes have been written, not on how they were split into calls: output produced in
// pieces elsewhere and written here at once meets a failure exactly where writing it line by
// line would.
#pragma once

#include "GrowingBlock.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class LineWriter {
public:
  // Writes to `fd`, which the caller keeps open.
  explicit LineWriter(int fd);
  // Appends to `sink`, which the caller keeps alive.
  explicit LineWriter(std::string &sink);
  // Appends straight into `block`, which grows as needed and holds what was written after each
  // flush(); growing throws std::bad_alloc when memory runs out. Never fails otherwise.
  static LineWriter into(GrowingBlock<char> &block);
  // Throws everything away, never failing: for runs whose thinned lines nobody reads.
  static LineWriter discarding();
  // A seam for the tests: appends to `sink` through a buffer of `capacity` bytes, and fails once
  // more than `limit` bytes would have reached it, as a target that runs out of room.
  static LineWriter limited(std::string &sink, std::size_t capacity, std::size_t limit);

  void write(std::string_view text) {
    if (text.size() > capacity_ - used_) {
      writeSlow(text);
      return;
    }
    text.copy(buffer_ + used_, text.size());
    used_ += text.size();
  }
  void writeLine(std::string_view text) {
    write(text);
    write("\n");
  }
  // Passes on what is buffered. False when any write so far has failed.
  bool flush();
  bool failed() const { return failed_; }
  // The bytes written so far, passed on or not.
  std::size_t written() const { return passed_ + used_; }

private:
  enum class Target { descriptor, string, block, nowhere };

  LineWriter(Target target, std::size_t capacity);
  void writeSlow(std::string_view text);
  void growBlock(std::size_t more);
  void passOn(const char *data, std::size_t size);
  void writeAll(const char *data, std::size_t size);

  Target target_;
  int fd_ = -1;
  std::string *sink_ = nullptr;
  GrowingBlock<char> *block_ = nullptr;
  std::unique_ptr<char[]> ownBuffer_;
  char *buffer_ = nullptr; // ownBuffer_, or the block's own memory
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::size_t passed_ = 0;                           // bytes handed to writeAll
  std::size_t limit_ = static_cast<std::size_t>(-1); // of a string target
  bool failed_ = false;
};
