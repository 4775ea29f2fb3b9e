// The stages of a program built on the filter, which each program calls in order: answer --help
// or --version, open the input and the output, thin, then finish (close the input, tell what
// ended the run, flush and close the output) and decide the exit status. Every failure writes one
// line to the diagnostics stream, and the output holds every line written before it.
//
// Exit status: 0 after a complete run; 1 after a reported failure (usage, a file that cannot
// be opened, read or written, a tolerance that is not a number, memory exhausted); 2 after a
// complete run beyond a limit: the filter's cross-section that kept more points than the point
// limit, the report's cross-section beyond an acceptance limit, the sweep without a recommended
// pair.
#pragma once

#include "FileDescriptor.h"
#include "LineWriter.h"
#include "chunkObservers.h"
#include "overLimitSections.h"
#include "platform.h"
#include "runStatus.h"
#include "sectionObserver.h"
#include "thinRequest.h"

#include <iosfwd>
#include <span>
#include <string_view>

inline constexpr int failureStatus = 1;

// The exit status of a run that got as far as its end.
int exitStatus(bool failed, bool beyondALimit);

// Writes the answer to the request's --help (the usage line, then `help`) or --version; returns
// the exit status.
int answerQuestion(const ThinRequest &request, std::string_view help,
                   const StandardStreams &streams);

// The opened files of a request.
struct RunFiles {
  FileDescriptor input;
  FileDescriptor output;
};

// Opens the input and refuses an output that is the input file; false after a message.
bool openRunInput(const ThinRequest &request, const StandardStreams &streams, RunFiles &files);

// Creates or truncates the output; false after a message.
bool openRunOutput(const ThinRequest &request, const StandardStreams &streams, RunFiles &files);

// Thins the input into `thinned` on the filter's chunks, as `request.chunks` says; `overLimit`,
// when given, learns of the cross-sections over the point limit, and `observers`, when given,
// watch them. `toOutput` tells whether `thinned` writes the output file.
RunStatus thinInChunks(const ThinRequest &request, const RunFiles &files, LineWriter &thinned,
                       bool toOutput, const StandardStreams &streams, OverLimitSections *overLimit,
                       ChunkObservers *observers);

// Thins the input into `thinned` on this thread, `observer` seeing each cross-section in order.
RunStatus thinHere(const ThinRequest &request, const RunFiles &files, LineWriter &thinned,
                   bool toOutput, const StandardStreams &streams, const SectionObserver &observer,
                   OverLimitSections *overLimit);

// Closes the input and writes the message of a run that ended on a read error or on exhausted
// memory.
void endInput(RunStatus run, const ThinRequest &request, RunFiles &files,
              std::ostream &diagnostics);

// Whether a complete run left cross-sections over the point limit; writes their message.
bool reportOverLimit(RunStatus run, const OverLimitSections &overLimit, const ThinRequest &request,
                     std::ostream &diagnostics);

// Flushes `output` and closes the output file; false after "Cannot write to PATH.".
bool closeRunOutput(LineWriter &output, const ThinRequest &request, RunFiles &files,
                    std::ostream &diagnostics);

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

// A whole program, as the filter's or the report's.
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
