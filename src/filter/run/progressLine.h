// A line rewritten in place on a terminal: each new text starts with a carriage return and is
// padded with blanks over what the previous one left, and erasing blanks the widest text shown.
// While the line exists, its stream passes every other text through a buffer that erases the
// line first, so that a message stands on a clean line, exactly as it would without it.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <streambuf>
#include <string>
#include <string_view>

class ProgressLine {
public:
  // Writes to `terminal`, whose own writers go through the erasing buffer until this is gone.
  explicit ProgressLine(std::ostream &terminal);
  ProgressLine(const ProgressLine &) = delete;
  ProgressLine &operator=(const ProgressLine &) = delete;
  // Erases the line and gives the stream its own buffer back.
  ~ProgressLine();

  void show(std::string_view text);
  // Blanks the line and leaves the cursor at its start; nothing when nothing is shown.
  void erase();

private:
  // The stream's buffer while the line exists: erases the line, then passes text on.
  class ErasingBuffer : public std::streambuf {
  public:
    explicit ErasingBuffer(ProgressLine &line) : line_(line) {}

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *text, std::streamsize size) override;
    int sync() override;

  private:
    ProgressLine &line_;
  };

  void send();

  std::ostream &stream_;
  std::streambuf *terminal_;
  ErasingBuffer erasing_;
  // The characters a text leaves on the line, blanks included: what erasing must cover.
  std::size_t width_ = 0;
  // What goes to the terminal in one write, kept to reuse its storage.
  std::string sequence_;
};
