// The report program's help, its files, and the end it shares with the sweep.
#include "reportProgram.h"

#include "argumentText.h"

#include <ostream>
#include <string>

namespace {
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
    "  --distances LIST   distance tolerances to try, comma-separated\n"
    "                     (default 0.1,0.25,0.5,1,2,5,10,20)\n"
    "  --slopes LIST      slope tolerances to try, comma-separated\n"
    "                     (default 0.0001,0.0005,0.001,0.005,0.01,0.02,0.05)\n"
    "  infile             the geometry file to read, or - for standard input (required)\n"
    "  report.html        the page to write, created or truncated, or - for standard output in\n"
    "                     place of the table (required)\n";

constexpr std::string_view closingHelp =
    "Options come before infile, as --name value or --name=value. The table of figures goes to\n"
    "standard output.\n"
    "Exit status: 0 after a complete run with every cross-section within the limits (a sweep:\n"
    "with a recommendation, or without limits), 2 after a complete run with one or more beyond\n"
    "them (a sweep: when no pair keeps every one within them), 1 after a reported failure.\n";

// The CSV, then the GeoJSON layer, each refusing the input, the page and the file before it;
// every refusal that can be made before opening comes before any file is truncated. False after
// a message.
bool openFurtherOutputs(FurtherOutputs &outputs, int inputFd, const char *pagePath,
                        const StandardStreams &streams) {
  const OtherOutput beforeCsv[] = {{pagePath, "the page"}};
  const OtherOutput beforeGeoJson[] = {beforeCsv[0], {outputs.csv.path(), "the CSV file"}};
  FurtherOutput &csv = outputs.csv;
  FurtherOutput &geoJson = outputs.geoJson;
  if (csv.wanted() && !csv.mayOpen(inputFd, beforeCsv, streams))
    return false;
  if (geoJson.wanted() && !geoJson.mayOpen(inputFd, beforeGeoJson, streams))
    return false;
  if (csv.wanted() && !csv.open(beforeCsv, streams))
    return false;
  return !geoJson.wanted() || geoJson.open(beforeGeoJson, streams);
}
} // namespace

std::string reportHelp() {
  std::string help(optionsHelp);
  help.append("  distance           distance tolerance, as for Vavozazuza (default ")
      .append(defaultDistanceText)
      .append(")\n  slope              slope tolerance, as for Vavozazuza (default ")
      .append(defaultSlopeText)
      .append(")\n");
  return help.append(closingHelp);
}

bool openReportFiles(const ThinRequest &request, FurtherOutputs &outputs,
                     const StandardStreams &streams, RunFiles &files) {
  if (!openRunInput(request, streams, files))
    return false;
  bool further = outputs.csv.wanted() || outputs.geoJson.wanted();
  if (further && !openFurtherOutputs(outputs, files.input.get(), request.outputPath, streams))
    return false;
  return openRunOutput(request, streams, files);
}

void reportMemoryFailure(RunStatus run, std::ostream &diagnostics) {
  if (run != RunStatus::allocationFailure)
    reportFailure(diagnostics, "Memory allocation failure.");
}

void makeWriters(OutputWriters &writers, const ThinRequest &request, const FurtherOutputs &outputs,
                 const StandardStreams &streams) {
  bool replaced = request.outputPath == standardStreamArgument || outputs.csv.onStandardOutput() ||
                  outputs.geoJson.onStandardOutput();
  writers.table.emplace(replaced ? LineWriter::discarding() : LineWriter(streams.output));
  writers.csv.emplace(outputs.csv.writer());
  writers.geoJson.emplace(outputs.geoJson.writer());
}

bool finishOutputs(OutputWriters &writers, FurtherOutputs &outputs, std::ostream &diagnostics) {
  bool written = true;
  if (writers.table && !writers.table->flush()) {
    reportFailure(diagnostics, "Cannot write to standard output.");
    written = false;
  }
  if (writers.csv)
    written = outputs.csv.finish(*writers.csv, diagnostics) && written;
  if (writers.geoJson)
    written = outputs.geoJson.finish(*writers.geoJson, diagnostics) && written;
  return written;
}
