// The run of a program built on the filter, `NAME infile outfile [distance] [slope]`, from its
// command line to its exit status: answers --help and --version, checks the arguments and opens
// the files, thins the input, has the output written, flushes and closes, and turns every
// failure into its one message. The filter and the report both run through here.
//
// Exit status: 0 after a complete run; 1 after a reported failure (usage, a file that cannot
// be opened, read or written, a tolerance that is not a number, memory exhausted); 2 after a
// complete run of the filter in which a cross-section kept more points than the point limit.
// Every failure writes one line to the diagnostics stream, and the output holds every line
// written before it.
#pragma once

#include "FileDescriptor.h"
#include "LineWriter.h"
#include "VelDouble.h"
#include "argumentText.h"
#include "chunkObservers.h"
#include "chunkedFilter.h"
#include "platform.h"
#include "runStatus.h"
#include "sectionObserver.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

// What a command line `NAME infile outfile [distance] [slope]` asks for, once accepted.
struct ThinningSettings {
  const char *inputPath = nullptr;
  const char *outputPath = nullptr;
  VelDouble distance{10.0, -1};
  VelDouble slope{0.0005, -1};
  // The tolerances as given, without surrounding blanks, or their defaults.
  std::string_view distanceText = "10.0";
  std::string_view slopeText = "0.0005";
};

// A program that runs the filter: what it says of itself, and what it makes of the run.
struct ThinningProgram {
  std::string_view name;
  // The arguments of the usage line, after the program name.
  std::string_view usageArguments;
  // The lines that --help shows after the usage line: one per argument, then the exit statuses.
  std::string_view help;
  // Null for the filter itself, whose output is the thinned lines. A program that reports on
  // the thinning sets both: the thinned lines are then thrown away, `observer` watches the run,
  // and `writeOutput` writes the output file once the run is over (a failed run included). It
  // writes its own messages and returns false after one. An observer without `writeOutput`
  // watches a run on one thread whose output is the thinned lines, as the filter writes them.
  const SectionObserver *observer = nullptr;
  std::function<bool(const ThinningSettings &settings, RunStatus run, LineWriter &output)>
      writeOutput;
  // A program with `writeOutput` may have the cross-sections watched on the filter's chunks
  // instead, by these observers (which `observer` then need not be): the run is that of the
  // filter itself, spread over the processors as `chunks` says.
  ChunkObservers *chunkObservers = nullptr;
  // Checks the tolerances before any file is opened, so that a mistyped one leaves existing
  // outputs as they were. The filter checks them last.
  bool tolerancesFirst = false;
  // Called once the input is open and the output is known not to be it, before the output is
  // opened: opens any further output of the program. It writes its own message and returns
  // false after one.
  std::function<bool(int inputFd)> openOtherOutputs;
  // How the filter itself spreads over the processors.
  ChunkSettings chunks;
  // The point limit every cross-section is fitted under; 0 for none.
  std::size_t maxPoints = 0;
  // False when `observer` needs only each cross-section's points and vertices, not its thinning.
  bool thin = true;
};

// The whole program; `args` holds the program name and the arguments. Returns the exit status.
int runThinningProgram(std::span<const char *const> args, const ThinningProgram &program,
                       const StandardStreams &streams);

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

// A whole program: what runThinningProgram is for the filter or the report.
using Program = int (*)(std::span<const char *const> args, const StandardStreams &streams);

// Runs `program` on the process's arguments and standard streams, guarded, so that memory that
// runs out where no run is there to report it, as while the arguments are read, still ends with
// its message and status 1, never with an abort.
int runProcess(int argc, char **argv, Program program);

// Opens `path` for writing, created or truncated; standard output for "-".
FileDescriptor openOutput(const char *path, const StandardStreams &streams);

// Whether writing to `outputPath` would overwrite the input, a regular file open on `inputFd`.
bool outputIsInput(int inputFd, const char *outputPath, const StandardStreams &streams);

// Writes one diagnostic line made of the pieces, then a newline, and flushes.
void reportFailure(std::ostream &diagnostics, std::string_view a, std::string_view b = {},
                   std::string_view c = {});
