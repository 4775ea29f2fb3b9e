// The report program's help, its files, and the end it shares with the sweep.
#include "reportProgram.h"

#include "argumentText.h"
#include "commandLine.h"
#include "exhaustedMemory.h"

#include <ostream>
#include <string>

namespace {
// The entry for --distances ends without its default here, because reportHelp appends that
// default, the whole --slopes entry and its default from defaultDistances and defaultSlopes after
// this text.
constexpr std::string_view optionsHelp =
    "  --max-deviation D  a cross-section whose max deviation is greater than D is beyond the\n"
    "                     limit \"deviation\"\n"
    "  --max-rise H       one whose lowest point rose by more than H is beyond \"rise\"\n"
    "  --max-points N     fit each cross-section under N points as Vavozazuza --max-points N\n"
    "                     does (a whole number, at least 2); one whose vertices and end points\n"
    "                     alone are more is beyond \"points\"\n"
    "  --csv FILE         also write the table as CSV to FILE, created or truncated, or - for\n"
    "                     standard output in place of the text table\n"
    "  --geojson FILE     also write a GeoJSON layer to FILE: one line per cross-section in\n"
    "                     plan, the CSV's columns as its attributes (a sweep: the recommended\n"
    "                     pair's); - for standard output in place of the text table\n"
    "  --crs CODE         with --geojson, the coordinate system of the file's x and y, as\n"
    "                     EPSG:2193, written into the layer\n"
    "  --sweep            try every pair of the lists below instead of one pair of tolerances\n"
    "                     (give no distance and slope then), and recommend the pair that keeps\n"
    "                     the fewest points with every cross-section within the limits\n"
    "  --distances LIST   distance tolerances to try, comma-separated\n";

// Only infile and report.html are listed here; reportHelp appends the distance and slope entries
// after it, with their defaults from defaultDistanceText and defaultSlopeText.
constexpr std::string_view positionalHelp =
    "  infile             the geometry file to read, or - for standard input (required)\n"
    "  report.html        the page to write, created or truncated, or - for standard output in\n"
    "                     place of the table (required)\n";

constexpr std::string_view closingHelp =
    "Options come before infile, as --name value or --name=value. The table of figures goes to\n"
    "standard output.\n"
    "Exit status: 0 after a complete run with every cross-section within the limits (a sweep:\n"
    "with a recommendation, or without limits), 2 after a complete run with one or more beyond\n"
    "them (a sweep: when no pair keeps every one within them), 1 after a reported failure.\n";

// Writes "Cannot open - for output: it is WHAT."; always false.
bool refuseStandardOutput(std::string_view what, std::ostream &diagnostics) {
  // The pieces are written one after another as a single message. Returning false lets a caller
  // refuse with one statement: return refuseStandardOutput(...).
  reportFailure(diagnostics, "Cannot open - for output: it is ", what, ".");
  return false;
}

// Writes "Memory allocation failure." unless the run ended on exhausted memory and so has written
// it already.
void reportMemoryFailure(RunStatus run, std::ostream &diagnostics) {
  // A run that stopped on exhausted memory has already written this message, so skipping it here
  // keeps the output to one such message per run.
  if (run != RunStatus::allocationFailure)
    reportFailure(diagnostics, "Memory allocation failure.");
}
} // namespace

// The text is assembled in this order: the options, the two default lists, the positional
// arguments, the distance and slope entries with their defaults, and then closingHelp.
std::string reportHelp() {
  std::string help(optionsHelp);
  help.append("                     (default ")
      .append(defaultDistances)
      .append(")\n  --slopes LIST      slope tolerances to try, comma-separated\n")
      .append("                     (default ")
      .append(defaultSlopes)
      .append(")\n")
      .append(positionalHelp);
  help.append("  distance           distance tolerance, as for Vavozazuza (default ")
      .append(defaultDistanceText)
      .append(")\n  slope              slope tolerance, as for Vavozazuza (default ")
      .append(defaultSlopeText)
      .append(")\n");
  return help.append(closingHelp);
}

// The input is opened first so that its descriptor exists for the same-file checks. The named
// entries are in this order: page, CSV, GeoJSON. Each further output is checked only against the
// entries before it, so first(1) gives the CSV the page and first(2) gives the GeoJSON layer the
// page and the CSV. Every refusal in mayOpenOutputs comes before anything is created or truncated.
bool ReportFiles::open(const StandardStreams &streams) {
  if (!openRunInput(request_, streams, files_))
    return false;
  const OtherOutput named[] = {{request_.outputPath, "the page"},
                               {csv_.path(), "the CSV file"},
                               {geoJson_.path(), "the GeoJSON layer"}};
  if (!mayOpenOutputs(named, streams) || !openFurtherOutputs(named, streams) ||
      !openRunOutput(request_, streams, files_))
    return false;
  // page_ is set only after every open has succeeded, and write dereferences it, so write must
  // follow an open that returned true.
  page_.emplace(files_.output.get());
  return true;
}

// The CSV, then the GeoJSON layer, each refusing the input, the page and the file before it, then
// standard output, when the table goes there, refusing them all.
bool ReportFiles::mayOpenOutputs(std::span<const OtherOutput, 3> named,
                                 const StandardStreams &streams) const {
  int inputFd = files_.input.get();
  if (csv_.wanted() && !csv_.mayOpen(inputFd, named.first(1), streams))
    return false;
  if (geoJson_.wanted() && !geoJson_.mayOpen(inputFd, named.first(2), streams))
    return false;
  // When the page, the CSV or the GeoJSON layer goes to standard output in place of the table, the
  // table writes nothing there, so standard output is not checked against the other files.
  if (!tableOnStandardOutput())
    return true;
  // Writing the table into the file being read is refused.
  if (isSameRegularFile(inputFd, streams.output))
    return refuseStandardOutput("the input file", streams.diagnostics);
  // An entry whose path is null names no file, for example a CSV that was not asked for, and is
  // skipped.
  for (const OtherOutput &other : named)
    if (other.path != nullptr && isSameRegularFile(streams.output, other.path))
      return refuseStandardOutput(other.what, streams.diagnostics);
  return true;
}

// Creates or truncates the CSV, then the GeoJSON layer, each refusing a file it turns out to be.
bool ReportFiles::openFurtherOutputs(std::span<const OtherOutput, 3> named,
                                     const StandardStreams &streams) {
  // Stopping at the CSV's failure means the GeoJSON file is never created when the CSV could not
  // be.
  if (csv_.wanted() && !csv_.open(named.first(1), streams))
    return false;
  // The result is true when no layer is wanted; otherwise it is the layer's own open result.
  return !geoJson_.wanted() || geoJson_.open(named.first(2), streams);
}

bool ReportFiles::tableOnStandardOutput() const {
  // Any one of the three outputs given as "-" takes standard output, so the table is then sent to
  // a discarding writer.
  return request_.outputPath != standardStreamArgument && !csv_.onStandardOutput() &&
         !geoJson_.onStandardOutput();
}

bool ReportFiles::write(ReportContent &content, RunStatus status, bool memoryRanOut,
                        const StandardStreams &streams) {
  // The writers start empty. Because they are made inside the guarded block, memory can run out
  // after only some of them exist, and finish flushes only the ones that were made.
  Writers writers;
  // All writing runs inside completesInMemory; a false result is treated as exhausted memory and
  // gets the single message below.
  bool written = completesInMemory([&] {
    makeWriters(writers, streams);
    content.prepare();
    content.writeTable(*writers.table);
    content.writeCsv(*writers.csv);
    if (geoJson_.wanted())
      content.writeGeoJson(*writers.geoJson);
    content.writePage(*page_);
  });
  // Memory that ran out earlier (memoryRanOut) and memory that ran out here share this one report.
  if (memoryRanOut || !written)
    reportMemoryFailure(status, streams.diagnostics);
  // finish and closeRunOutput run even after a failure, and each runs as its own statement, so
  // every opened file is still flushed and closed.
  bool finished = finish(writers, streams.diagnostics);
  bool pageWritten = closeRunOutput(*page_, request_, files_, streams.diagnostics);
  return finished && pageWritten && !memoryRanOut && written;
}

// The text table's writer to standard output, unless the page or a further file goes there in
// its place, then each further file's.
void ReportFiles::makeWriters(Writers &writers, const StandardStreams &streams) const {
  // When the table does not go to standard output, the content still writes its table, but into a
  // writer that discards it.
  writers.table.emplace(tableOnStandardOutput() ? LineWriter(streams.output)
                                                : LineWriter::discarding());
  writers.csv.emplace(csv_.writer());
  writers.geoJson.emplace(geoJson_.writer());
}

// Flushes the table and finishes the further files, each when its writer was made.
bool ReportFiles::finish(Writers &writers, std::ostream &diagnostics) {
  // Each step is written as call() && written, so every finish call runs even after an earlier
  // step has failed, and any single failure makes the result false.
  bool written = true;
  if (writers.table && !writers.table->flush()) {
    reportFailure(diagnostics, "Cannot write to standard output.");
    written = false;
  }
  if (writers.csv)
    written = csv_.finish(*writers.csv, diagnostics) && written;
  if (writers.geoJson)
    written = geoJson_.finish(*writers.geoJson, diagnostics) && written;
  return written;
}
