// The words of the progress line: how much of the input has been read, how fast, and how long
// the rest will take. Sizes are in decimal units (1 MB = 1 000 000 bytes).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Where a run stands at one moment.
struct ProgressReading {
  std::uint64_t bytesRead = 0;
  // The input's size; negative when it is not known before the input ends (a pipe).
  long long inputSize = -1;
  std::chrono::steady_clock::duration elapsed{};
};

// Sets `text` to the line for `reading`: "37% of 1.1 GB read, 850 MB/s, 12 s left" for an input
// of known size, "1.2 GB read, 850 MB/s" otherwise. Reuses the text's storage.
void writeProgressText(const ProgressReading &reading, std::string &text);
