// The report program: the filter's run, with an observer collecting the figures; the thinned
// lines themselves are thrown away, and the page and the table are written at the end.
#include "runReport.h"

#include "LineWriter.h"
#include "htmlPage.h"
#include "reportData.h"
#include "textTable.h"
#include "thinningRun.h"

#include <new>
#include <ostream>
#include <string_view>
#include <vector>

namespace {
// Writes the table and the page; false when memory ran out on the way.
bool writeTableAndPage(const PageRun &run, ReportData &data, LineWriter &table, LineWriter &page) {
  try {
    writeTable(data.rows, table);
    std::vector<SectionPlot> plots = worstFirst(data.worst);
    writePage(run, data.rows, plots, page);
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

// The table on standard output and the page in the output file, or, when the page goes to
// standard output, the page alone.
bool writeReport(ReportData &data, const ThinningSettings &settings, RunStatus status,
                 LineWriter &page, const StandardStreams &streams) {
  PageRun run;
  run.inputName = settings.inputPath;
  run.distanceText = settings.distanceText;
  run.slopeText = settings.slopeText;
  run.incomplete = status != RunStatus::complete;
  bool pageOnStandardOutput = settings.outputPath == standardStreamArgument;
  LineWriter table = pageOnStandardOutput ? LineWriter::discarding() : LineWriter(streams.output);
  bool written = writeTableAndPage(run, data, table, page);
  if (!written)
    reportFailure(streams.diagnostics, "Memory allocation failure.");
  if (!table.flush()) {
    reportFailure(streams.diagnostics, "Cannot write to standard output.");
    written = false;
  }
  return written;
}
} // namespace

int runReport(std::span<const char *const> args, const StandardStreams &streams) {
  ReportData data;
  SectionObserver observer = observeInto(data);
  ThinningProgram report;
  report.name = "Vavozazuza-report";
  report.usageArguments = " infile report.html [distance] [slope]";
  report.help =
      "  infile       the geometry file to read, or - for standard input (required)\n"
      "  report.html  the page to write, created or truncated, or - for standard output in place\n"
      "               of the table (required)\n"
      "  distance     distance tolerance, as for Vavozazuza (default 10.0)\n"
      "  slope        slope tolerance, as for Vavozazuza (default 0.0005)\n"
      "The table of figures goes to standard output.\n"
      "Exit status: 0 after a complete run, 1 after a reported failure.\n";
  report.observer = &observer;
  report.writeOutput = [&](const ThinningSettings &settings, RunStatus status, LineWriter &page) {
    return writeReport(data, settings, status, page, streams);
  };
  return runThinningProgram(args, report, streams);
}
