// Keeping the first and the last lines of a run's diagnostics.
#include "messageLog.h"

#include <utility>

std::string MessageLog::text() const {
  return lines_.text();
}

std::string MessageLog::Lines::text() const {
  std::string all;
  for (const std::string &line : first_)
    all.append(line).append("\n");
  if (leftOut_ > 0)
    all.append("(").append(std::to_string(leftOut_)).append(" more messages)\n");
  for (const std::string &line : last_)
    all.append(line).append("\n");
  if (!line_.empty())
    all.append(line_).append(cut_ ? "...\n" : "\n");
  return all;
}

MessageLog::Lines::int_type MessageLog::Lines::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof()))
    put(traits_type::to_char_type(c));
  // not_eof turns an end-of-file argument into a success, so the stream never goes bad on it.
  return traits_type::not_eof(c);
}

std::streamsize MessageLog::Lines::xsputn(const char *text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i)
    put(text[i]);
  return count;
}

void MessageLog::Lines::put(char c) {
  if (c == '\n') {
    endLine();
    return;
  }
  // Bytes past lineBytes are dropped, not wrapped; the marker is added once at the line's end.
  if (line_.size() < lineBytes)
    line_ += c;
  else
    cut_ = true;
}

void MessageLog::Lines::endLine() {
  if (cut_)
    line_ += "...";
  // The first 20 lines stay for good; later ones pass through last_, where the oldest falls out
  // and is counted: after 30 lines, 20 first, 5 last and 5 left out.
  if (first_.size() < firstLines) {
    first_.push_back(std::move(line_));
  } else {
    last_.push_back(std::move(line_));
    if (last_.size() > lastLines) {
      last_.pop_front();
      ++leftOut_;
    }
  }
  // The moved-from string is cleared so the next line starts empty whatever the move left in it.
  line_.clear();
  cut_ = false;
}
