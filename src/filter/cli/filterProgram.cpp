// The program Vavozazuza: its help text, and its stages in order: read the command line, open
// the input and the output, read the tolerances, thin on the chunks, finish.
#include "filterProgram.h"

#include "commandLine.h"
#include "thinningRun.h"

#include <optional>
#include <string>

namespace {
// Builds the help text shown after the usage line; the two default tolerances are spliced in from
// defaultDistanceText and defaultSlopeText rather than written into the text.
std::string filterHelp() {
  std::string help =
      "  infile    the geometry file to read, or - for standard input (required)\n"
      "  outfile   the file to write, created or truncated, or - for standard output (required)\n";
  help.append("  distance  distance tolerance, in the file's units (default ")
      .append(defaultDistanceText)
      .append(")\n  slope     slope tolerance, as rise over horizontal run (default ")
      .append(defaultSlopeText)
      .append(")\n");
  return help +
         "Option, before infile:\n"
         "  --max-points N  then remove further points from each cross-section that still has\n"
         "                  more than N (a whole number, at least 2), least damage first; never\n"
         "                  a vertex or an end point\n"
         "Exit status: 0 after a complete run, 1 after a reported failure, 2 after a complete\n"
         "run in which a cross-section kept more than N points (its vertices and end points).\n";
}
} // namespace

// Each stage depends on the one before it: a bad command line returns 1 before any file is opened,
// and thinning starts only once the input, the output and the tolerances have all been read.
int runVavozazuza(std::span<const char *const> args, const StandardStreams &streams,
                  const ChunkSettings &chunks) {
  std::ostream &diagnostics = streams.diagnostics;
  std::optional<ThinRequest> request = readCommandLine(args, ProgramKind::filter, diagnostics);
  if (!request)
    return failureStatus;
  // --help and --version are answered here, and the run ends without opening a file.
  if (request->question != Question::none)
    return answerQuestion(*request, filterHelp(), streams);
  // The caller's chunk settings replace whatever the command line reader left in the request.
  request->chunks = chunks;
  // The tolerances are read last: a mistyped one still leaves the output created.
  RunFiles files;
  if (!openRunInput(*request, streams, files) || !openRunOutput(*request, streams, files) ||
      !readTolerances(*request, diagnostics))
    return failureStatus;

  LineWriter output(files.output.get());
  OverLimitSections overLimit;
  // A maxPoints of 0 means --max-points was not given, so no counter is passed and nothing is
  // counted.
  OverLimitSections *counted = request->rules.maxPoints > 0 ? &overLimit : nullptr;
  // The true marks `output` as the output file, so no progress line is shown when that file is a
  // terminal.
  RunStatus run = thinInChunks(*request, files, output, true, streams, counted, nullptr);
  endInput(run, *request, files, diagnostics);
  // Runs after endInput, so a read or memory message comes first; it is true only after a complete
  // run.
  bool beyond = reportOverLimit(run, overLimit, *request, diagnostics);
  // Runs even after a failed run, so every line written before the failure is still flushed to the
  // file.
  bool written = closeRunOutput(output, *request, files, diagnostics);
  // For example, a complete run with written output and a section over the limit gives 2, while a
  // write failure gives 1 whatever `beyond` says.
  return exitStatus(run != RunStatus::complete || !written, beyond);
}
