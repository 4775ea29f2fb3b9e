// The report program: the filter's run, with observers collecting the figures on its chunks; the
// thinned lines themselves are thrown away, and the table, the CSV, the GeoJSON layer and the page
// are written at the end. With --sweep, the sweep runs instead.
#include "runReport.h"

#include "LineWriter.h"
#include "csvTable.h"
#include "geoJson.h"
#include "htmlPage.h"
#include "reportData.h"
#include "reportObservers.h"
#include "reportOptions.h"
#include "reportProgram.h"
#include "reportSummary.h"
#include "runSweep.h"
#include "textTable.h"
#include "thinningRun.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {
// Writes the table, the further files and the page; false after a message. Exhausted memory has
// one message in all, the run's own when the run ended on it.
bool writeReport(ReportData &data, const ReportOptions &options, FurtherOutputs &outputs,
                 const ThinningSettings &settings, RunStatus status, LineWriter &page,
                 const StandardStreams &streams) {
  ReportRun run;
  run.inputName = settings.inputPath;
  run.distanceText = settings.distanceText;
  run.slopeText = settings.slopeText;
  run.limits = data.limits;
  run.incomplete = status != RunStatus::complete;
  return writeOutputs(settings, outputs, status, streams, /*memoryRanOut=*/false,
                      [&](LineWriter &table, LineWriter &csv, LineWriter &geoJson) {
                        writeTable(data.rows, run, table);
                        writeCsv(data.rows, csv);
                        if (outputs.geoJson.wanted())
                          writeGeoJson(data.rows, options.crs, geoJson);
                        std::vector<SectionPlot> plots = worstFirst(data.worst);
                        writePage(run, data.rows, plots, page);
                      });
}

int runSingleReport(const ReportOptions &options, const StandardStreams &streams) {
  ReportData data;
  data.limits = options.limits;
  FurtherOutputs outputs(options);
  // The figures are measured on the filter's chunks, each on the worker that thins it.
  ReportObservers observers(data);

  ThinningProgram report = reportProgram(options, observers.here(), outputs, streams);
  report.chunkObservers = &observers;
  report.maxPoints = options.maxPoints;
  report.writeOutput = [&](const ThinningSettings &settings, RunStatus status, LineWriter &page) {
    return writeReport(data, options, outputs, settings, status, page, streams);
  };
  int status = runThinningProgram(options.arguments, report, streams);
  if (status == 0 && summarize(data.rows).beyondLimits > 0)
    return 2;
  return status;
}
} // namespace

int runReport(std::span<const char *const> args, const StandardStreams &streams) {
  // What escapes a run comes before any message of exhausted memory: it gets that one.
  return runGuarded(streams.diagnostics, [&] {
    std::optional<ReportOptions> options =
        readReportOptions(args, reportUsageArguments, streams.diagnostics);
    if (!options)
      return 1;
    if (options->sweep)
      return runSweep(*options, streams);
    return runSingleReport(*options, streams);
  });
}
