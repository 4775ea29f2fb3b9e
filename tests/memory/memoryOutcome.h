// What a run with an allocation made to fail must leave, checked for every allocation in turn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

struct MemoryOutcome {
  int status = 0;
  std::string output;
  std::string diagnostics;
  bool failed = false; // the chosen allocation did fail
};

// Whether `text` is `whole` up to the end of one of its lines, or empty.
inline bool isLinePrefix(std::string_view text, std::string_view whole) {
  return whole.substr(0, text.size()) == text && (text.empty() || text.back() == '\n');
}

// Either the complete run (the failure was absorbed, as a thread that did not start is), or the
// output up to a line end and the messages up to a line end, then the one failure message and
// status 1.
inline void checkOutcome(const MemoryOutcome &outcome, const MemoryOutcome &complete) {
  if (outcome.status == 0) {
    EXPECT_EQ(outcome.output, complete.output);
    EXPECT_EQ(outcome.diagnostics, complete.diagnostics);
    return;
  }
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(isLinePrefix(outcome.output, complete.output)) << outcome.output;
  constexpr std::string_view message = "Memory allocation failure.\n";
  std::string_view diagnostics = outcome.diagnostics;
  ASSERT_TRUE(diagnostics.ends_with(message)) << diagnostics;
  diagnostics.remove_suffix(message.size());
  EXPECT_TRUE(isLinePrefix(diagnostics, complete.diagnostics)) << diagnostics;
}

// Runs `failingAt(n)` for n = 0, 1, ... until the chosen allocation no longer comes, and checks
// each outcome against the complete run. Some failure must come after output was written and
// keep it: a run that lost what it had written before the failure would still leave a prefix.
template <class Run> void checkEveryFailure(const MemoryOutcome &complete, Run &&failingAt) {
  int failures = 0;
  std::size_t longestFailedOutput = 0;
  for (long n = 0; n < 20000; ++n) {
    MemoryOutcome outcome = failingAt(n);
    SCOPED_TRACE("allocation " + std::to_string(n));
    checkOutcome(outcome, complete);
    if (::testing::Test::HasFailure() || !outcome.failed)
      break;
    if (outcome.status != 0) {
      ++failures;
      longestFailedOutput = std::max(longestFailedOutput, outcome.output.size());
    }
  }
  EXPECT_GT(failures, 0); // some allocation did end the run
  if (!complete.output.empty()) {
    EXPECT_GT(longestFailedOutput, 0U);
  }
}
