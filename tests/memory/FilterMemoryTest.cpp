// The filter with memory running out at every allocation in turn, on the reading thread and on
// the workers, with one worker and with two: each run either ends as the complete run does (a
// failed thread start only leaves fewer workers) or with "Memory allocation failure.", status 1,
// and an output that is the complete run's up to a line end.
#include "AppendingStream.h"
#include "FileDescriptor.h"
#include "failingAllocator.h"
#include "filterProgram.h"
#include "memoryOutcome.h"
#include "messages.h"
#include "platform.h"
#include "scratchDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Cross-sections with cut points that match nothing (a message each), text between sections,
// and one surface line longer than the largest chunk, which goes through the reading thread.
std::string geometry() {
  std::string file = "title\nBEGIN CROSS-SECTIONS:\n";
  for (int s = 0; s < 8; ++s) {
    file += "CROSS-SECTION: " + std::to_string(s) + "\nSURFACE LINE:\n";
    int points = s == 5 ? 60 : 6;
    for (int p = 0; p < points; ++p)
      file += std::to_string(p) + ".5, " + std::to_string(s) + ".25, " + std::to_string(p % 3) +
              "." + std::to_string(p) + "\n";
    file += "CUT LINE:\n0.5, " + std::to_string(s) + ".25\n";
    if (s % 3 == 0)
      file += "77.0, 77.0\n";
    file += "END:\n";
  }
  return file + "END CROSS-SECTIONS:\nlast line\n";
}

class FilterMemory : public ::testing::TestWithParam<std::tuple<unsigned, FailingThread>> {
protected:
  MemoryOutcome run(bool failing, long n, std::vector<const char *> options = {}) {
    ChunkSettings chunks;
    chunks.chunkBytes = 64;
    chunks.largestChunkBytes = 256;
    chunks.workers = std::get<0>(GetParam());
    const std::string in = dir_.path("in.txt");
    const std::string out = dir_.path("out.txt");
    std::vector<const char *> args = {"Vavozazuza"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {in.c_str(), out.c_str(), "1", "0.05"});
    MemoryOutcome outcome;
    // Messages go into memory reserved beforehand, so that writing them allocates nothing.
    outcome.diagnostics.reserve(1 << 16);
    {
      AppendingStream diagnostics(outcome.diagnostics);
      FileDescriptor input(openForReading(in.c_str()));
      StandardStreams streams{input.get(), input.get(), diagnostics};
      if (failing)
        failAllocation(n, std::get<1>(GetParam()));
      outcome.status =
          runGuarded(diagnostics, [&] { return runVavozazuza(args, streams, chunks); });
      outcome.failed = disarmAllocationFailure();
    }
    outcome.output = dir_.readFile("out.txt");
    return outcome;
  }

  ScratchDirectory dir_{"filterMemory"};
};

TEST_P(FilterMemory, EveryAllocationFailingInTurn) {
  dir_.writeFile("in.txt", geometry());
  const MemoryOutcome complete = run(false, 0);
  ASSERT_EQ(complete.status, 0);
  ASSERT_NE(complete.diagnostics, "");
  checkEveryFailure(complete, [&](long n) { return run(true, n); });
}

TEST_P(FilterMemory, FittingUnderAPointLimit) {
  // Every cross-section keeps more than 3 points after the tolerances: each one is fitted.
  dir_.writeFile("in.txt", geometry());
  const std::vector<const char *> limit = {"--max-points", "3"};
  const MemoryOutcome complete = run(false, 0, limit);
  ASSERT_EQ(complete.status, 0);
  checkEveryFailure(complete, [&](long n) { return run(true, n, limit); });
}

// One worker: everything on the reading thread. Two: the reading thread or the workers.
INSTANTIATE_TEST_SUITE_P(WorkersAndThreads, FilterMemory,
                         ::testing::Values(std::tuple(1U, FailingThread::caller),
                                           std::tuple(2U, FailingThread::caller),
                                           std::tuple(2U, FailingThread::others)));
} // namespace
