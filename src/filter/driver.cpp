// The command driver.
#include "driver.h"

#include "extractKey.h"
#include "procXsects.h"
#include "thinningRun.h"

#include <new>

RunStatus filterLines(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                      std::ostream &diagnostics, const SectionObserver *observer) {
  std::string_view line;
  while (in.readLine(line)) {
    out.writeLine(line);
    if (out.failed())
      return RunStatus::writeFailure;
    if (line.find(':') == std::string_view::npos || !(extractKey(line) == "BEGINCROSS-SECTIONS"))
      continue;
    RunStatus status = procXsects(in, out, distance, slope, diagnostics, observer);
    if (status != RunStatus::complete)
      return status;
  }
  return in.failed() ? RunStatus::readFailure : RunStatus::complete;
}

RunStatus filterGuarded(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                        std::ostream &diagnostics, const SectionObserver *observer) {
  // The reader's own records report exhausted memory as a result; this catches the standard
  // containers' reports, so that the output written so far is still flushed.
  try {
    return filterLines(in, out, distance, slope, diagnostics, observer);
  } catch (const std::bad_alloc &) {
    return RunStatus::allocationFailure;
  }
}

int runVavozazuza(std::span<const char *const> args, const StandardStreams &streams) {
  ThinningProgram filter;
  filter.name = "Vavozazuza";
  filter.usageArguments = " infile outfile [distance] [slope]";
  filter.help =
      "  infile    the geometry file to read, or - for standard input (required)\n"
      "  outfile   the file to write, created or truncated, or - for standard output (required)\n"
      "  distance  distance tolerance, in the file's units (default 10.0)\n"
      "  slope     slope tolerance, as rise over horizontal run (default 0.0005)\n"
      "Exit status: 0 after a complete run, 1 after a reported failure.\n";
  return runThinningProgram(args, filter, streams);
}
