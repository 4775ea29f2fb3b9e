// The programs' messages and exit statuses: every failure is one line on the diagnostics stream,
// and whatever a program throws ends in such a line and the failure status.
//
// Exit status: 0 after a complete run; 1 after a reported failure (usage, a file that cannot
// be opened, read or written, a tolerance that is not a number, memory exhausted); 2 after a
// complete run beyond a limit: the filter's cross-section that kept more points than the point
// limit, the report's cross-section beyond an acceptance limit, the sweep without a recommended
// pair.
#pragma once

#include <iosfwd>
#include <string_view>

inline constexpr int failureStatus = 1;

// The exit status of a run that got as far as its end.
int exitStatus(bool failed, bool beyondALimit);

// Writes one diagnostic line made of the pieces, then a newline, and flushes.
void reportFailure(std::ostream &diagnostics, std::string_view a, std::string_view b = {},
                   std::string_view c = {});

// Called in a handler of whatever a program threw: writes "Memory allocation failure." for
// exhausted memory, the exception's own text otherwise, and returns the failure status 1.
int reportUncaught(std::ostream &diagnostics);

// Runs `program()`, turning anything it throws into its one message and status 1.
template <class Program> int runGuarded(std::ostream &diagnostics, Program &&program) {
  try {
    return program();
  } catch (...) {
    return reportUncaught(diagnostics);
  }
}
