// The stages of a run shared by the filter, the report and the page.
#include "thinningRun.h"
#include "filterLines.h"

#include "LineReader.h"
#include "argumentText.h"
#include "chunkedFilter.h"
#include "commandLine.h"
#include "outputFiles.h"
#include "progressMeter.h"

#include <optional>
#include <ostream>
#include <string>

namespace {
// A "-" path gives standard input as a borrowed descriptor; any other path is opened for reading.
FileDescriptor openInput(const char *path, const StandardStreams &streams) {
  if (isStandardStream(path))
    return FileDescriptor::borrowed(streams.input);
  return FileDescriptor(openForReading(path));
}

// Whether the run shows its progress: only on a terminal, and not where it would mix with what
// is typed in or with thinned lines written to a terminal.
bool showsProgress(const RunFiles &files, bool toOutput, const StandardStreams &streams) {
  // For example, with a terminal for diagnostics, a file as input and a file as output, the line
  // is shown; with output "-" on a terminal and toOutput true, it is not.
  return streams.diagnosticsIsTerminal && !isTerminal(files.input.get()) &&
         (!toOutput || !isTerminal(files.output.get()));
}

// Reads the input, telling `progress`, when there is one, of every read.
BlockSource inputSource(int inputFd, ProgressMeter *progress) {
  // Without a meter, reads go straight to readSome with no extra call.
  if (progress == nullptr)
    return [inputFd](char *buffer, std::size_t size) { return readSome(inputFd, buffer, size); };
  return [inputFd, progress](char *buffer, std::size_t size) {
    std::ptrdiff_t result = readSome(inputFd, buffer, size);
    // Every result of readSome goes to the meter before it is returned to the reader.
    progress->read(result);
    return result;
  };
}

// Runs `thin` on the input, with a progress line while it runs when one is shown; the line goes
// before the messages and outputs that follow the run.
template <class Thin>
RunStatus withProgress(const RunFiles &files, bool toOutput, const StandardStreams &streams,
                       Thin &&thin) {
  // The meter is kept in this frame, so it outlives every read made through the source and is
  // destroyed when `thin` returns.
  std::optional<ProgressMeter> progress;
  if (showsProgress(files, toOutput, streams))
    progress.emplace(streams.diagnostics, regularFileSize(files.input.get()));
  return thin(inputSource(files.input.get(), progress ? &*progress : nullptr));
}
} // namespace

// The help answer uses the request's programName, while the version answer uses
// programName(request.program).
int answerQuestion(const ThinRequest &request, std::string_view help,
                   const StandardStreams &streams) {
  std::string answer;
  if (request.question == Question::help)
    answer = std::string("USAGE: ")
                 .append(request.programName)
                 .append(usageArguments(request.program))
                 .append("\n")
                 .append(help);
  else
    answer =
        std::string(programName(request.program)).append(" ").append(VAVOZAZUZA_VERSION) + "\n";
  LineWriter out(streams.output);
  out.write(answer);
  // The status is 0 only if the answer reached standard output; a failed flush gives a message and
  // status 1.
  if (out.flush())
    return 0;
  reportFailure(streams.diagnostics, "Cannot write to standard output.");
  return failureStatus;
}

bool openRunInput(const ThinRequest &request, const StandardStreams &streams, RunFiles &files) {
  files.input = openInput(request.inputPath, streams);
  // A directory may open, but it is refused with the same message as a path that cannot be opened.
  if (!files.input.isOpen() || isDirectory(files.input.get())) {
    reportFailure(streams.diagnostics, "Cannot open ", request.inputPath, " for input.");
    return false;
  }
  // Opening the output would truncate the input it names.
  if (outputIsInput(files.input.get(), request.outputPath, streams)) {
    reportFailure(streams.diagnostics, "Cannot open ", request.outputPath,
                  " for output: it is the input file.");
    return false;
  }
  return true;
}

bool openRunOutput(const ThinRequest &request, const StandardStreams &streams, RunFiles &files) {
  files.output = openOutput(request.outputPath, streams);
  if (files.output.isOpen())
    return true;
  reportFailure(streams.diagnostics, "Cannot open ", request.outputPath, " for output.");
  return false;
}

RunStatus thinInChunks(const ThinRequest &request, const RunFiles &files, LineWriter &thinned,
                       bool toOutput, const StandardStreams &streams, OverLimitSections *overLimit,
                       ChunkObservers *observers) {
  return withProgress(files, toOutput, streams, [&](const BlockSource &input) {
    return filterInChunks(input, thinned, request.rules, streams.diagnostics, request.chunks,
                          overLimit, observers);
  });
}

// Unlike thinInChunks, this reads through one LineReader on the calling thread, and filterGuarded
// turns exhausted memory into allocationFailure instead of a throw.
RunStatus thinHere(const ThinRequest &request, const RunFiles &files, LineWriter &thinned,
                   bool toOutput, const StandardStreams &streams, const SectionObserver &observer,
                   OverLimitSections *overLimit) {
  return withProgress(files, toOutput, streams, [&](const BlockSource &input) {
    LineReader in(input);
    return filterGuarded(in, thinned, request.rules, streams.diagnostics, &observer, overLimit);
  });
}

void endInput(RunStatus run, const ThinRequest &request, RunFiles &files,
              std::ostream &diagnostics) {
  // The input is closed first, whatever ended the run; writeFailure and stopped get no message
  // here.
  files.input.close();
  switch (run) {
  case RunStatus::readFailure:
    reportFailure(diagnostics, "Cannot read from ", request.inputPath, ".");
    break;
  case RunStatus::allocationFailure:
    reportFailure(diagnostics, "Memory allocation failure.");
    break;
  case RunStatus::writeFailure:
  case RunStatus::stopped:
  case RunStatus::complete:
    break;
  }
}

bool reportOverLimit(RunStatus run, const OverLimitSections &overLimit, const ThinRequest &request,
                     std::ostream &diagnostics) {
  // For example, a run that ended on a read failure and left three sections over the limit returns
  // false and writes nothing.
  if (run != RunStatus::complete || overLimit.count() == 0)
    return false;
  reportFailure(diagnostics, overLimit.message(request.rules.maxPoints));
  return true;
}

bool closeRunOutput(LineWriter &output, const ThinRequest &request, RunFiles &files,
                    std::ostream &diagnostics) {
  // Because `close()` is written before `&& written`, the close is always attempted, even after a
  // failed flush.
  bool written = output.flush();
  written = files.output.close() && written;
  if (!written)
    reportFailure(diagnostics, "Cannot write to ", request.outputPath, ".");
  return written;
}
