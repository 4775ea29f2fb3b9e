// When the progress line is shown and what it says.
#include "progressMeter.h"

ProgressMeter::ProgressMeter(std::ostream &terminal, long long inputSize, Clock clock)
    : clock_(clock), start_(clock()), next_(start_ + quietStart), line_(terminal) {
  reading_.inputSize = inputSize;
  // Longer than any progress text, so that updates never allocate.
  text_.reserve(128);
}

void ProgressMeter::counted(std::size_t bytes) {
  reading_.bytesRead += bytes;
  std::chrono::steady_clock::time_point now = clock_();
  if (now >= next_)
    update(now);
}

void ProgressMeter::update(std::chrono::steady_clock::time_point now) {
  reading_.elapsed = now - start_;
  writeProgressText(reading_, text_);
  line_.show(text_);
  next_ = now + updateInterval;
}
