// The command driver.
#include "driver.h"

#include "extractKey.h"
#include "procXsects.h"
#include "thinningRun.h"

#include <new>

LineFilter::LineFilter(LineWriter &out, VelDouble distance, VelDouble slope,
                       std::ostream &diagnostics, const SectionObserver *observer,
                       std::string_view stableLines, bool inSection)
    : out_(out), distance_(distance), slope_(slope), diagnostics_(diagnostics), observer_(observer),
      stableLines_(stableLines) {
  if (inSection)
    section_ = std::make_unique<SectionReader>(out_, distance_, slope_, diagnostics_, observer_,
                                               stableLines_);
}

LineFilter::~LineFilter() = default;

std::size_t LineFilter::finished() const {
  return finishedBefore_ + (section_ ? section_->finished() : 0);
}

RunStatus LineFilter::line(std::string_view line) {
  if (!section_) {
    out_.writeLine(line);
    if (out_.failed())
      return RunStatus::writeFailure;
    if (keyIs(line, "BEGINCROSS-SECTIONS"))
      section_ = std::make_unique<SectionReader>(out_, distance_, slope_, diagnostics_, observer_,
                                                 stableLines_);
    return RunStatus::complete;
  }
  if (out_.failed())
    return RunStatus::writeFailure;
  switch (section_->line(line)) {
  case SectionReader::Step::more:
    break;
  case SectionReader::Step::ended:
    finishedBefore_ += section_->finished();
    section_.reset();
    break;
  case SectionReader::Step::allocationFailure:
    return RunStatus::allocationFailure;
  }
  return RunStatus::complete;
}

std::size_t LineFilter::plainSurfaceLines(std::string_view text, RunStatus &status) {
  status = RunStatus::complete;
  // A failed output is seen before the next line, line by line.
  if (!section_ || out_.failed())
    return 0;
  bool failed = false;
  std::size_t used = section_->plainSurfaceLines(text, failed);
  if (failed)
    status = RunStatus::allocationFailure;
  return used;
}

void LineFilter::endOfInput() {
  if (section_)
    section_->endOfInput();
}

RunStatus filterLines(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                      std::ostream &diagnostics, const SectionObserver *observer) {
  LineFilter filter(out, distance, slope, diagnostics, observer);
  std::string_view line;
  while (in.readLine(line)) {
    RunStatus status = filter.line(line);
    if (status != RunStatus::complete)
      return status;
  }
  if (in.failed())
    return RunStatus::readFailure;
  filter.endOfInput();
  return RunStatus::complete;
}

RunStatus filterGuarded(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                        std::ostream &diagnostics, const SectionObserver *observer) {
  // Exhausted memory ends the run here, so that the caller still flushes what was written.
  try {
    return filterLines(in, out, distance, slope, diagnostics, observer);
  } catch (const std::bad_alloc &) {
    return RunStatus::allocationFailure;
  }
}

int runVavozazuza(std::span<const char *const> args, const StandardStreams &streams,
                  const ChunkSettings &chunks) {
  ThinningProgram filter;
  filter.name = "Vavozazuza";
  filter.usageArguments = " infile outfile [distance] [slope]";
  filter.help =
      "  infile    the geometry file to read, or - for standard input (required)\n"
      "  outfile   the file to write, created or truncated, or - for standard output (required)\n"
      "  distance  distance tolerance, in the file's units (default 10.0)\n"
      "  slope     slope tolerance, as rise over horizontal run (default 0.0005)\n"
      "Exit status: 0 after a complete run, 1 after a reported failure.\n";
  filter.chunks = chunks;
  return runThinningProgram(args, filter, streams);
}
