// The command driver.
#include "driver.h"

#include "extractKey.h"
#include "procXsects.h"
#include "thinningRun.h"

#include <cstddef>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

// With inSection true, the filter starts inside a cross-section, as though its BEGINCROSS-SECTIONS
// line had already been passed.
LineFilter::LineFilter(LineWriter &out, const ThinningRules &rules, std::ostream &diagnostics,
                       const SectionObserver *observer, OverLimitSections *overLimit,
                       std::string_view stableLines, bool inSection)
    : out_(out), rules_(rules), diagnostics_(diagnostics), observer_(observer),
      overLimit_(overLimit), stableLines_(stableLines) {
  if (inSection)
    section_ = openSection();
}

// Each section reader shares the filter's writer, rules, diagnostics, observer, over-limit counter
// and stableLines.
std::unique_ptr<SectionReader> LineFilter::openSection() const {
  return std::make_unique<SectionReader>(out_, rules_, diagnostics_, observer_, overLimit_,
                                         stableLines_);
}

LineFilter::~LineFilter() = default;

// The total adds the count from every section already ended to the count of the section still
// open.
std::size_t LineFilter::finished() const {
  return finishedBefore_ + (section_ ? section_->finished() : 0);
}

// Outside a section, each line is copied unchanged; the BEGINCROSS-SECTIONS line is itself written
// before its section opens.
RunStatus LineFilter::line(std::string_view line) {
  if (!section_) {
    out_.writeLine(line);
    if (out_.failed())
      return RunStatus::writeFailure;
    if (keyIs(line, "BEGINCROSS-SECTIONS"))
      section_ = openSection();
    return RunStatus::complete;
  }
  // A write failure is caught before the next line is handed to the section reader.
  if (out_.failed())
    return RunStatus::writeFailure;
  switch (section_->line(line)) {
  case SectionReader::Step::more:
    break;
  case SectionReader::Step::ended:
    // The count is taken before reset, which destroys the reader that holds it.
    finishedBefore_ += section_->finished();
    section_.reset();
    break;
  case SectionReader::Step::allocationFailure:
    return RunStatus::allocationFailure;
  }
  return RunStatus::complete;
}

// Returns 0, taking nothing, when no section is open or the output has failed; otherwise it
// returns how much of `text` the section reader took as plain surface lines.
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

// The first status that is not complete ends the run at once, and so does a read failure; in both
// cases endOfInput is not called.
RunStatus filterLines(LineReader &in, LineWriter &out, const ThinningRules &rules,
                      std::ostream &diagnostics, const SectionObserver *observer,
                      OverLimitSections *overLimit) {
  LineFilter filter(out, rules, diagnostics, observer, overLimit);
  std::string_view line;
  while (in.readLine(line)) {
    RunStatus status = filter.line(line);
    if (status != RunStatus::complete)
      return status;
  }
  if (in.failed())
    return RunStatus::readFailure;
  // Called only after the whole input has been read, so that a section still open can finish.
  filter.endOfInput();
  return RunStatus::complete;
}

RunStatus filterGuarded(LineReader &in, LineWriter &out, const ThinningRules &rules,
                        std::ostream &diagnostics, const SectionObserver *observer,
                        OverLimitSections *overLimit) {
  // Exhausted memory ends the run here, so that the caller still flushes what was written.
  try {
    return filterLines(in, out, rules, diagnostics, observer, overLimit);
  } catch (const std::bad_alloc &) {
    return RunStatus::allocationFailure;
  }
}

namespace {
// Takes `--max-points N` or `--max-points=N` from the front of `args` into `maxPoints`; false
// after its message.
bool readMaxPoints(std::vector<const char *> &args, std::size_t &maxPoints,
                   std::ostream &diagnostics) {
  // args[0] is the program name, and the option is looked for only at args[1], so it must come
  // before every other argument.
  if (args.size() < 2)
    return true;
  std::string_view option = args[1];
  std::size_t taken = 1;
  std::optional<std::size_t> limit;
  // For example, {prog, "--max-points", "5", in, out} takes 2 and leaves {prog, in, out};
  // "--max-points=5" takes 1. A bare "--max-points" at the end leaves the limit empty and gets the
  // message.
  if (option == maxPointsOption) {
    taken = 2;
    if (args.size() > 2)
      limit = readPointLimit(args[2]);
  } else if (option.starts_with(maxPointsOption) && option[maxPointsOption.size()] == '=') {
    limit = readPointLimit(option.substr(maxPointsOption.size() + 1));
  } else {
    return true;
  }
  if (!limit) {
    reportFailure(diagnostics, maxPointsMessage);
    return false;
  }
  maxPoints = *limit;
  args.erase(args.begin() + 1, args.begin() + 1 + static_cast<std::ptrdiff_t>(taken));
  return true;
}
} // namespace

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
      "Option, before infile:\n"
      "  --max-points N  then remove further points from each cross-section that still has\n"
      "                  more than N (a whole number, at least 2), least damage first; never\n"
      "                  a vertex or an end point\n"
      "Exit status: 0 after a complete run, 1 after a reported failure, 2 after a complete\n"
      "run in which a cross-section kept more than N points (its vertices and end points).\n";
  filter.chunks = chunks;
  std::vector<const char *> arguments(args.begin(), args.end());
  // A refused limit ends the run with 1, after its message, before any file is opened.
  if (!readMaxPoints(arguments, filter.maxPoints, streams.diagnostics))
    return 1;
  // `arguments` no longer holds the --max-points option, so runThinningProgram sees only the
  // positional arguments.
  return runThinningProgram(arguments, filter, streams);
}
