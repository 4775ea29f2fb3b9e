// The report program: the filter's run, with observers collecting the figures on its chunks; the
// thinned lines themselves are thrown away, and the table, the CSV, the GeoJSON layer and the page
// are written at the end. With --sweep, the sweep runs instead.
#include "runReport.h"

#include "LineWriter.h"
#include "commandLine.h"
#include "csvTable.h"
#include "geoJson.h"
#include "htmlPage.h"
#include "reportData.h"
#include "reportObservers.h"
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
bool writeReport(ReportData &data, const ThinRequest &request, FurtherOutputs &outputs,
                 RunStatus status, LineWriter &page, const StandardStreams &streams) {
  ReportRun run;
  run.inputName = request.inputPath;
  run.distanceText = request.rules.distanceText;
  run.slopeText = request.rules.slopeText;
  run.limits = data.limits;
  run.incomplete = status != RunStatus::complete;
  return writeOutputs(request, outputs, status, streams, /*memoryRanOut=*/false,
                      [&](LineWriter &table, LineWriter &csv, LineWriter &geoJson) {
                        writeTable(data.rows, run, table);
                        writeCsv(data.rows, csv);
                        if (outputs.geoJson.wanted())
                          writeGeoJson(data.rows, request.crs, geoJson);
                        std::vector<SectionPlot> plots = worstFirst(data.worst);
                        writePage(run, data.rows, plots, page);
                      });
}

int runSingleReport(const ThinRequest &request, const StandardStreams &streams) {
  ReportData data;
  data.limits = request.limits;
  FurtherOutputs outputs(request);
  // The figures are measured on the filter's chunks, each on the worker that thins it.
  ReportObservers observers(data);
  RunFiles files;
  if (!openReportFiles(request, outputs, streams, files))
    return failureStatus;

  LineWriter page(files.output.get());
  LineWriter discarded = LineWriter::discarding();
  RunStatus run = thinInChunks(request, files, discarded, false, streams, nullptr, &observers);
  endInput(run, request, files, streams.diagnostics);
  bool reported = writeReport(data, request, outputs, run, page, streams);
  bool written = closeRunOutput(page, request, files, streams.diagnostics);
  return exitStatus(run != RunStatus::complete || !reported || !written,
                    summarize(data.rows).beyondLimits > 0);
}
} // namespace

int runReport(std::span<const char *const> args, const StandardStreams &streams) {
  // What escapes a run comes before any message of exhausted memory: it gets that one.
  return runGuarded(streams.diagnostics, [&] {
    std::optional<ThinRequest> request =
        readCommandLine(args, ProgramKind::report, streams.diagnostics);
    if (!request)
      return failureStatus;
    if (request->question != Question::none)
      return answerQuestion(*request, reportHelp(), streams);
    if (request->program == ProgramKind::sweep)
      return runSweep(*request, streams);
    return runSingleReport(*request, streams);
  });
}
