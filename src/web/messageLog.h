// The diagnostics of a run in the browser page, kept for its one message line: the programs
// write them to a stream, and a file with a fault in every cross-section must not fill memory
// with them, so only the first lines and the last few are kept.
#pragma once

#include <cstddef>
#include <deque>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class MessageLog : public std::ostream {
public:
  static constexpr std::size_t firstLines = 20;
  static constexpr std::size_t lastLines = 5;
  // Longer lines are cut there and end in "...".
  static constexpr std::size_t lineBytes = 1000;

  MessageLog() : std::ostream(nullptr) { rdbuf(&lines_); }
  MessageLog(const MessageLog &) = delete;
  MessageLog &operator=(const MessageLog &) = delete;

  // The lines written so far, each ended by a newline, with "(N more messages)" where lines
  // were left out; a line not yet ended is included.
  std::string text() const;

private:
  class Lines : public std::streambuf {
  public:
    std::string text() const;

  private:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *text, std::streamsize count) override;
    void put(char c);
    void endLine();

    std::vector<std::string> first_;
    std::deque<std::string> last_;
    std::size_t leftOut_ = 0;
    std::string line_;
    bool cut_ = false;
  };

  Lines lines_;
};
