// Formatting of the progress line, in whole numbers so that the figures do not jitter.
#include "progressText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
// Pads with leading zeros up to `width` digits, so 5 with width 2 gives "05"; wider numbers are
// never cut.
void appendNumber(std::string &text, std::uint64_t number, int width = 1) {
  std::array<char, 24> digits{};
  // 24 characters hold every 64-bit number.
  const char *end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  auto size = static_cast<std::size_t>(end - digits.data());
  if (size < static_cast<std::size_t>(width))
    text.append(static_cast<std::size_t>(width) - size, '0');
  text.append(digits.data(), size);
}

// "512 B", "9.5 kB", "850 MB", "1.2 GB": three figures at most.
void appendSize(std::string &text, double bytes) {
  static constexpr std::array<std::string_view, 7> units{"B", "kB", "MB", "GB", "TB", "PB", "EB"};
  std::size_t unit = 0;
  // Divides by 1000 only while the figure would round to 1000 or more, so 999.4 stays "999 B" and
  // 999.6 becomes "1.0 kB"; the largest unit stops the loop.
  while (bytes >= 999.5 && unit + 1 < units.size()) {
    bytes /= 1000;
    ++unit;
  }
  auto tenths = static_cast<std::uint64_t>(bytes * 10 + 0.5);
  // One decimal only below 9.95 of a unit larger than bytes: 9500 gives tenths 95 and "9.5 kB",
  // while 9960 gives 100 tenths and falls through to "10 kB".
  if (unit > 0 && tenths < 100) {
    appendNumber(text, tenths / 10);
    text += '.';
    appendNumber(text, tenths % 10);
  } else {
    appendNumber(text, static_cast<std::uint64_t>(bytes + 0.5));
  }
  text += ' ';
  text += units[unit];
}

// "12 s", "4 min 05 s", "2 h 05 min".
void appendDuration(std::string &text, std::uint64_t seconds) {
  if (seconds < 60) {
    appendNumber(text, seconds);
    text += " s";
  } else if (seconds < 3600) {
    appendNumber(text, seconds / 60);
    text += " min ";
    appendNumber(text, seconds % 60, 2);
    text += " s";
  } else {
    appendNumber(text, seconds / 3600);
    text += " h ";
    // Hours show minutes only; the seconds are dropped.
    appendNumber(text, seconds / 60 % 60, 2);
    text += " min";
  }
}
} // namespace

void writeProgressText(const ProgressReading &reading, std::string &text) {
  text.clear();
  // A size of zero counts as unknown as well, which keeps the percentage from dividing by zero.
  bool sized = reading.inputSize > 0;
  auto size = static_cast<std::uint64_t>(sized ? reading.inputSize : 0);
  if (sized) {
    // Capped at 100 when the input has grown past its size; below that, integer division
    // truncates.
    std::uint64_t percent = reading.bytesRead >= size ? 100 : reading.bytesRead * 100 / size;
    appendNumber(text, percent);
    text += "% of ";
    appendSize(text, static_cast<double>(size));
  } else {
    appendSize(text, static_cast<double>(reading.bytesRead));
  }
  text += " read";
  double seconds = std::chrono::duration<double>(reading.elapsed).count();
  double rate = seconds > 0 ? static_cast<double>(reading.bytesRead) / seconds : 0;
  // No rate, and so no time left, before any time has passed or any byte has been read.
  if (rate <= 0)
    return;
  text += ", ";
  appendSize(text, rate);
  text += "/s";
  if (!sized || reading.bytesRead >= size)
    return;
  text += ", ";
  // Rounded up, so a fraction of a second still to go shows as "1 s left", never "0 s".
  double secondsLeft = std::ceil(static_cast<double>(size - reading.bytesRead) / rate);
  appendDuration(text, static_cast<std::uint64_t>(secondsLeft));
  text += " left";
}
