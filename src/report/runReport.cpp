// The report program: the filter's run, with an observer collecting the figures; the thinned
// lines themselves are thrown away, and the table, the CSV and the page are written at the end.
#include "runReport.h"

#include "FileDescriptor.h"
#include "LineWriter.h"
#include "csvTable.h"
#include "htmlPage.h"
#include "reportData.h"
#include "reportOptions.h"
#include "reportSummary.h"
#include "textTable.h"
#include "thinningRun.h"

#include <new>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace {
constexpr std::string_view usageArguments =
    " [--max-deviation D] [--max-rise H] [--max-points N] [--csv FILE] infile report.html "
    "[distance] [slope]";

constexpr std::string_view help =
    "  --max-deviation D  a cross-section whose max deviation is greater than D is beyond the\n"
    "                     limit \"deviation\"\n"
    "  --max-rise H       one whose lowest point rose by more than H is beyond \"rise\"\n"
    "  --max-points N     one with more than N points out is beyond \"points\"\n"
    "  --csv FILE         also write the table as CSV to FILE, created or truncated, or - for\n"
    "                     standard output in place of the text table\n"
    "  infile             the geometry file to read, or - for standard input (required)\n"
    "  report.html        the page to write, created or truncated, or - for standard output in\n"
    "                     place of the table (required)\n"
    "  distance           distance tolerance, as for Vavozazuza (default 10.0)\n"
    "  slope              slope tolerance, as for Vavozazuza (default 0.0005)\n"
    "Options come before infile, as --name value or --name=value. The table of figures goes to\n"
    "standard output.\n"
    "Exit status: 0 after a complete run with every cross-section within the limits, 2 after a\n"
    "complete run with one or more beyond them, 1 after a reported failure.\n";

// The outputs besides the page: the text table and the CSV, each on its own descriptor, or
// thrown away.
struct ReportOutputs {
  const char *csvPath = nullptr;
  FileDescriptor csvFile;
};

bool isStandardStream(const char *path) {
  return path == standardStreamArgument;
}

// Opens the CSV file, refusing the input file and the page; false after a message.
bool openCsv(ReportOutputs &outputs, int inputFd, const char *pagePath,
             const StandardStreams &streams) {
  const char *path = outputs.csvPath;
  std::ostream &diagnostics = streams.diagnostics;
  if (outputIsInput(inputFd, path, streams)) {
    reportFailure(diagnostics, "Cannot open ", path, " for output: it is the input file.");
    return false;
  }
  if (isStandardStream(path) && isStandardStream(pagePath)) {
    reportFailure(diagnostics, "Cannot open ", path, " for output: it is the page.");
    return false;
  }
  outputs.csvFile = openOutput(path, streams);
  if (!outputs.csvFile.isOpen()) {
    reportFailure(diagnostics, "Cannot open ", path, " for output.");
    return false;
  }
  if (!isStandardStream(pagePath) && isSameRegularFile(outputs.csvFile.get(), pagePath)) {
    reportFailure(diagnostics, "Cannot open ", path, " for output: it is the page.");
    return false;
  }
  return true;
}

// Writes the table, the CSV and the page; false when memory ran out on the way.
bool writeAll(const ReportRun &run, ReportData &data, LineWriter &table, LineWriter &csv,
              LineWriter &page) {
  try {
    writeTable(data.rows, run, table);
    writeCsv(data.rows, csv);
    std::vector<SectionPlot> plots = worstFirst(data.worst);
    writePage(run, data.rows, plots, page);
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

// The table goes to standard output unless the page or the CSV goes there in its place.
bool writeReport(ReportData &data, ReportOutputs &outputs, const ThinningSettings &settings,
                 RunStatus status, LineWriter &page, const StandardStreams &streams) {
  ReportRun run;
  run.inputName = settings.inputPath;
  run.distanceText = settings.distanceText;
  run.slopeText = settings.slopeText;
  run.limits = data.limits;
  run.incomplete = status != RunStatus::complete;
  bool tableReplaced = isStandardStream(settings.outputPath) ||
                       (outputs.csvPath != nullptr && isStandardStream(outputs.csvPath));
  LineWriter table = tableReplaced ? LineWriter::discarding() : LineWriter(streams.output);
  LineWriter csv =
      outputs.csvFile.isOpen() ? LineWriter(outputs.csvFile.get()) : LineWriter::discarding();
  bool written = writeAll(run, data, table, csv, page);
  if (!written)
    reportFailure(streams.diagnostics, "Memory allocation failure.");
  if (!table.flush()) {
    reportFailure(streams.diagnostics, "Cannot write to standard output.");
    written = false;
  }
  if (outputs.csvFile.isOpen()) {
    bool csvWritten = csv.flush();
    csvWritten = outputs.csvFile.close() && csvWritten;
    if (!csvWritten) {
      reportFailure(streams.diagnostics, "Cannot write to ", outputs.csvPath, ".");
      written = false;
    }
  }
  return written;
}
} // namespace

int runReport(std::span<const char *const> args, const StandardStreams &streams) {
  std::optional<ReportOptions> options =
      readReportOptions(args, usageArguments, streams.diagnostics);
  if (!options)
    return 1;
  ReportData data;
  data.limits = options->limits;
  ReportOutputs outputs;
  outputs.csvPath = options->csvPath;
  SectionObserver observer = observeInto(data);

  ThinningProgram report;
  report.name = "Vavozazuza-report";
  report.usageArguments = usageArguments;
  report.help = help;
  report.observer = &observer;
  report.tolerancesFirst = true;
  if (outputs.csvPath != nullptr) {
    const char *pagePath = options->arguments.size() > 2 ? options->arguments[2] : "";
    report.openOtherOutputs = [&outputs, pagePath, &streams](int inputFd) {
      return openCsv(outputs, inputFd, pagePath, streams);
    };
  }
  report.writeOutput = [&](const ThinningSettings &settings, RunStatus status, LineWriter &page) {
    return writeReport(data, outputs, settings, status, page, streams);
  };
  int status = runThinningProgram(options->arguments, report, streams);
  if (status == 0 && summarize(data.rows).beyondLimits > 0)
    return 2;
  return status;
}
