// The progress of a run on a terminal: counts the bytes read and, once the run has lasted a
// second, shows how far it is on a progress line, at most four times a second. The line goes
// when the meter does, at the end of the input, before any message or output that follows.
#pragma once

#include "progressLine.h"
#include "progressText.h"

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

class ProgressMeter {
public:
  using Clock = std::chrono::steady_clock::time_point (*)();
  static constexpr std::chrono::steady_clock::duration quietStart = std::chrono::seconds(1);
  static constexpr std::chrono::steady_clock::duration updateInterval =
      std::chrono::milliseconds(250);

  // Starts the run's clock now. `inputSize` is negative when it is not known. `clock` is a seam
  // for the tests.
  ProgressMeter(std::ostream &terminal, long long inputSize,
                Clock clock = std::chrono::steady_clock::now);

  // What one read returned: a byte count, 0 at the end of the input, negative on an error.
  void read(std::ptrdiff_t result) {
    if (result > 0)
      counted(static_cast<std::size_t>(result));
  }

private:
  void counted(std::size_t bytes);
  void update(std::chrono::steady_clock::time_point now);

  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point next_;
  ProgressReading reading_;
  std::string text_;
  ProgressLine line_;
};
