// Buffered output to a file descriptor, to a string in memory, or to nowhere. Nothing reaches
// the target until the buffer fills or flush() is called; the first failed write is remembered
// and later output is discarded, so callers check failed() where stopping early pays and
// flush() at the end.
#pragma once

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
  // Throws everything away, never failing: for runs whose thinned lines nobody reads.
  static LineWriter discarding();

  void write(std::string_view text) {
    if (text.size() > capacity_ - used_) {
      writeSlow(text);
      return;
    }
    text.copy(buffer_.get() + used_, text.size());
    used_ += text.size();
  }
  void writeLine(std::string_view text) {
    write(text);
    write("\n");
  }
  // Passes on what is buffered. False when any write so far has failed.
  bool flush();
  bool failed() const { return failed_; }

private:
  enum class Target { descriptor, string, nowhere };

  LineWriter(Target target, std::size_t capacity);
  void writeSlow(std::string_view text);
  void writeAll(const char *data, std::size_t size);

  Target target_;
  int fd_ = -1;
  std::string *sink_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  bool failed_ = false;
};
