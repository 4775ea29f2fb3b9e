// Reads lines from a file descriptor in large blocks, or from text already in memory. A line is
// every byte up to the next newline, which is consumed and not part of it; a last line without
// a newline is still a line. Lines have no length limit.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

// Reads up to `size` bytes into `buffer`: the count, 0 at the end of the input, negative on
// an error.
using BlockSource = std::function<std::ptrdiff_t(char *buffer, std::size_t size)>;

class LineReader {
public:
  // Reads from `fd`, which the caller keeps open.
  explicit LineReader(int fd);
  // Reads from `source`.
  explicit LineReader(BlockSource source);
  // Reads from `text`, which the caller keeps alive. Published for the library's callers.
  explicit LineReader(std::string_view text);

  // Sets `line` to the next line, valid until the next call. False at end of input or on a
  // read error, which failed() then tells apart.
  bool readLine(std::string_view &line);
  bool failed() const { return failed_; }

private:
  bool refill();

  BlockSource source_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  const char *begin_ = nullptr; // first unconsumed byte
  const char *end_ = nullptr;   // one past the last byte read
  bool atEnd_ = false;
  bool failed_ = false;
};
