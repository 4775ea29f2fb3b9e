// The one-thread filter, line by line, with memory running out at every allocation in turn:
// point records, copied lines, cut points, the section reader itself. The run stops with the
// output written so far, up to a line end, and nothing after it.
#include "AppendingStream.h"
#include "LineReader.h"
#include "LineWriter.h"
#include "failingAllocator.h"
#include "filterLines.h"
#include "memoryOutcome.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Points in both sections, a surface line on the header line, a cut point that matches
// nothing, and lines between the sections.
const char *const twoSections = "title\n"
                                "BEGIN CROSS-SECTIONS:\n"
                                "CROSS-SECTION: 1\n"
                                "SURFACE LINE:\n"
                                "0.0, 0.0, 1.0\n"
                                "30.0, 0.0, 5.0\n"
                                "CUT LINE:\n"
                                "0.0, 0.0\n"
                                "9.0, 9.0\n"
                                "END:\n"
                                "CROSS-SECTION: 2\n"
                                "SURFACE LINE: 0.0, 0.0, 2.0\n"
                                "junk\n"
                                "40.0, 0.0, 2.0\n"
                                "END:\n"
                                "END CROSS-SECTIONS:\n"
                                "between\n"
                                "BEGIN CROSS-SECTIONS:\n"
                                "SURFACE LINE:\n"
                                "1.0, 1.0, 1.0\n"
                                "END:\n"
                                "END CROSS-SECTIONS:\n"
                                "tail\n";

MemoryOutcome filterFailing(bool failing, long n) {
  MemoryOutcome outcome;
  outcome.output.reserve(1 << 12);
  outcome.diagnostics.reserve(1 << 12);
  RunStatus status = RunStatus::complete;
  {
    LineReader in{std::string_view(twoSections)};
    AppendingStream diagnostics(outcome.diagnostics);
    LineWriter out = LineWriter::limited(outcome.output, 1 << 12, 1 << 12);
    if (failing)
      failAllocation(n, FailingThread::caller);
    status = filterGuarded(in, out, {VelDouble(10.0, -1), VelDouble(0.0005, -1)}, diagnostics);
    outcome.failed = disarmAllocationFailure();
    out.flush();
  }
  outcome.status = status == RunStatus::complete ? 0 : 1;
  if (status == RunStatus::allocationFailure)
    outcome.diagnostics += "Memory allocation failure.\n";
  return outcome;
}
} // namespace

TEST(ReaderMemory, EveryAllocationFailingInTurn) {
  const MemoryOutcome complete = filterFailing(false, 0);
  ASSERT_EQ(complete.status, 0);
  ASSERT_EQ(complete.diagnostics, "Could not find vertex: 9.0, 9.0\n");
  checkEveryFailure(complete, [](long n) { return filterFailing(true, n); });
}
