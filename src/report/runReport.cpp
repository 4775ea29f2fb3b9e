// The report program: the filter's run, with an observer collecting the figures; the thinned
// lines themselves are thrown away, and the table, the CSV and the page are written at the end.
// With --sweep, the sweep runs instead.
#include "runReport.h"

#include "LineWriter.h"
#include "csvOutput.h"
#include "csvTable.h"
#include "htmlPage.h"
#include "reportData.h"
#include "reportOptions.h"
#include "reportProgram.h"
#include "reportSummary.h"
#include "runSweep.h"
#include "textTable.h"
#include "thinningRun.h"

#include <new>
#include <optional>
#include <string_view>
#include <vector>

namespace {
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
bool writeReport(ReportData &data, CsvOutput &csvOutput, const ThinningSettings &settings,
                 RunStatus status, LineWriter &page, const StandardStreams &streams) {
  ReportRun run;
  run.inputName = settings.inputPath;
  run.distanceText = settings.distanceText;
  run.slopeText = settings.slopeText;
  run.limits = data.limits;
  run.incomplete = status != RunStatus::complete;
  bool tableReplaced =
      settings.outputPath == standardStreamArgument || csvOutput.onStandardOutput();
  LineWriter table = tableReplaced ? LineWriter::discarding() : LineWriter(streams.output);
  LineWriter csv = csvOutput.writer();
  bool written = writeAll(run, data, table, csv, page);
  if (!written)
    reportFailure(streams.diagnostics, "Memory allocation failure.");
  if (!table.flush()) {
    reportFailure(streams.diagnostics, "Cannot write to standard output.");
    written = false;
  }
  return csvOutput.finish(csv, streams.diagnostics) && written;
}

int runSingleReport(const ReportOptions &options, const StandardStreams &streams) {
  ReportData data;
  data.limits = options.limits;
  CsvOutput csvOutput(options.csvPath);
  SectionObserver observer = observeInto(data);

  ThinningProgram report = reportProgram(options, observer, csvOutput, streams);
  report.writeOutput = [&](const ThinningSettings &settings, RunStatus status, LineWriter &page) {
    return writeReport(data, csvOutput, settings, status, page, streams);
  };
  int status = runThinningProgram(options.arguments, report, streams);
  if (status == 0 && summarize(data.rows).beyondLimits > 0)
    return 2;
  return status;
}
} // namespace

int runReport(std::span<const char *const> args, const StandardStreams &streams) {
  std::optional<ReportOptions> options =
      readReportOptions(args, reportUsageArguments, streams.diagnostics);
  if (!options)
    return 1;
  if (options->sweep)
    return runSweep(*options, streams);
  return runSingleReport(*options, streams);
}
