// The program Vavozazuza: what it says of itself, and --max-points, read before the arguments
// that every program on the filter takes.
#include "filterProgram.h"

#include "argumentText.h"
#include "thinningRun.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

namespace {
// Takes `--max-points N` or `--max-points=N` from the front of `args` into `maxPoints`; false
// after its message.
bool readMaxPoints(std::vector<const char *> &args, std::size_t &maxPoints,
                   std::ostream &diagnostics) {
  if (args.size() < 2)
    return true;
  std::string_view option = args[1];
  std::size_t taken = 1;
  std::optional<std::size_t> limit;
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
  if (!readMaxPoints(arguments, filter.maxPoints, streams.diagnostics))
    return 1;
  return runThinningProgram(arguments, filter, streams);
}
