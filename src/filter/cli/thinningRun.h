// The stages of a program built on the filter, which each program calls in order: answer --help
// or --version, open the input and the output, thin, then finish (close the input, tell what
// ended the run, flush and close the output) and decide the exit status. Every failure writes one
// line to the diagnostics stream (messages.h), and the output holds every line written before it.
#pragma once

#include "FileDescriptor.h"
#include "LineWriter.h"
#include "chunkObservers.h"
#include "messages.h"
#include "overLimitSections.h"
#include "platform.h"
#include "runStatus.h"
#include "sectionObserver.h"
#include "thinRequest.h"

#include <iosfwd>
#include <string_view>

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
