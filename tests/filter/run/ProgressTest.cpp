// The progress line: its words for inputs of known and unknown size, when it is shown, how it is
// rewritten and erased, and that a message written meanwhile stands on a clean line.
#include "progressLine.h"
#include "progressMeter.h"
#include "progressText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace {
using std::chrono::milliseconds;
using std::chrono::seconds;

std::string textFor(std::uint64_t bytesRead, long long inputSize,
                    std::chrono::steady_clock::duration elapsed) {
  ProgressReading reading;
  reading.bytesRead = bytesRead;
  reading.inputSize = inputSize;
  reading.elapsed = elapsed;
  std::string text;
  writeProgressText(reading, text);
  return text;
}

// The meter's clock: moved by hand.
std::chrono::steady_clock::time_point now;
std::chrono::steady_clock::time_point testClock() {
  return now;
}
} // namespace

TEST(ProgressText, KnownSizeGivesPercentRateAndTimeLeft) {
  // 425 of 1100 MB in 2.5 s: 38.6 % shown as 38, 170 MB/s, 675 MB left take 3.97 s.
  EXPECT_EQ(textFor(425'000'000, 1'100'000'000, milliseconds(2500)),
            "38% of 1.1 GB read, 170 MB/s, 4 s left");
  // 100 MB of 10 GB in 2 s: 50 MB/s, 9900 MB take 198 s.
  EXPECT_EQ(textFor(100'000'000, 10'000'000'000, seconds(2)),
            "1% of 10 GB read, 50 MB/s, 3 min 18 s left");
  // 2 GB of 1 TB in 100 s: 20 MB/s, 998 GB take 49 900 s.
  EXPECT_EQ(textFor(2'000'000'000, 1'000'000'000'000, seconds(100)),
            "0% of 1.0 TB read, 20 MB/s, 13 h 51 min left");
  // All read, or more than the size said (a growing file): no time left to tell.
  EXPECT_EQ(textFor(3'000'000, 3'000'000, seconds(1)), "100% of 3.0 MB read, 3.0 MB/s");
  EXPECT_EQ(textFor(4'000'000, 3'000'000, seconds(2)), "100% of 3.0 MB read, 2.0 MB/s");
}

TEST(ProgressText, UnknownSizeGivesBytesAndRate) {
  // 1 234 567 890 bytes in 1.5 s: 823 045 260 bytes a second.
  EXPECT_EQ(textFor(1'234'567'890, -1, milliseconds(1500)), "1.2 GB read, 823 MB/s");
  EXPECT_EQ(textFor(900, -1, seconds(1)), "900 B read, 900 B/s");
  // 999.6 kB would round to 1000 kB: the next unit instead.
  EXPECT_EQ(textFor(999'600, -1, seconds(1)), "1.0 MB read, 1.0 MB/s");
  EXPECT_EQ(textFor(12'340, -1, seconds(2)), "12 kB read, 6.2 kB/s");
  // An empty file's size tells nothing; no time elapsed gives no rate.
  EXPECT_EQ(textFor(5'000'000, 0, seconds(0)), "5.0 MB read");
}

TEST(ProgressLine, RewritesInPlaceAndErasesTheWidestText) {
  std::ostringstream terminal;
  std::streambuf *own = terminal.rdbuf();
  {
    ProgressLine line(terminal);
    line.show("abcde");
    line.show("ab"); // blanks over "cde"
    line.show("abcd");
    line.erase(); // five columns were written
    line.erase(); // nothing left to erase
    line.show("xyz");
  }
  EXPECT_EQ(terminal.rdbuf(), own);
  EXPECT_EQ(terminal.str(), "\rabcde\rab   \rabcd \r     \r\rxyz\r   \r");
}

TEST(ProgressLine, MessagesStandOnACleanLine) {
  std::ostringstream terminal;
  {
    ProgressLine line(terminal);
    terminal << "before\n"; // nothing shown: passed on as it is
    line.show("12%");
    terminal << "Could not find vertex: " << 1 << std::endl;
    terminal.put('x'); // the line is already gone
    line.show("13%");
    terminal.put('\n');
  }
  terminal << "after\n";
  EXPECT_EQ(terminal.str(), "before\n\r12%\r   \rCould not find vertex: 1\nx\r13%\r   \r\nafter\n");
}

TEST(ProgressMeter, QuietForASecondThenAtMostFourUpdatesASecond) {
  std::ostringstream terminal;
  now = std::chrono::steady_clock::time_point(seconds(100));
  {
    ProgressMeter meter(terminal, 100'000'000, testClock);
    // 100 kB every 10 ms: 10 MB/s.
    for (int step = 1; step < 200; ++step) {
      now += milliseconds(10);
      meter.read(100'000);
      if (step == 99) { // 0.99 s
        EXPECT_EQ(terminal.str(), "");
      }
    }
    meter.read(0); // the end of the input shows nothing more
  }
  // Shown at 1.00, 1.25, 1.50 and 1.75 s, with 10, 12.5, 15 and 17.5 MB read; 8.25 s at the
  // least still to go.
  EXPECT_EQ(terminal.str(), "\r10% of 100 MB read, 10 MB/s, 9 s left"
                            "\r12% of 100 MB read, 10 MB/s, 9 s left"
                            "\r15% of 100 MB read, 10 MB/s, 9 s left"
                            "\r17% of 100 MB read, 10 MB/s, 9 s left"
                            "\r                                     \r");
}

TEST(ProgressMeter, UnknownSizeAndAShortRun) {
  std::ostringstream shortRun;
  now = std::chrono::steady_clock::time_point(seconds(5));
  {
    ProgressMeter meter(shortRun, -1, testClock);
    now += milliseconds(900);
    meter.read(1'000'000);
  }
  EXPECT_EQ(shortRun.str(), "");

  std::ostringstream slowPipe;
  {
    ProgressMeter meter(slowPipe, -1, testClock);
    meter.read(65'536);
    now += milliseconds(1600); // a stalled pipe
    meter.read(-1);            // counts nothing and shows nothing
    meter.read(14'464);        // 80 kB in 1.6 s
  }
  EXPECT_EQ(slowPipe.str(), "\r80 kB read, 50 kB/s\r                   \r");
}
