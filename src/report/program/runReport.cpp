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
// What a single run writes: its rows as the table, the CSV and the GeoJSON layer, and the page
// with the worst plots.
class SingleReport : public ReportContent {
public:
  SingleReport(ReportData &data, const ThinRequest &request, RunStatus status)
      : data_(data), crs_(request.crs) {
    run_.inputName = request.inputPath;
    run_.distanceText = request.rules.distanceText;
    run_.slopeText = request.rules.slopeText;
    run_.limits = data.limits;
    run_.incomplete = status != RunStatus::complete;
  }

  void writeTable(LineWriter &out) override { ::writeTable(data_.rows, run_, out); }
  void writeCsv(LineWriter &out) override { ::writeCsv(data_.rows, out); }
  void writeGeoJson(LineWriter &out) override { ::writeGeoJson(data_.rows, crs_, out); }
  void writePage(LineWriter &out) override {
    std::vector<SectionPlot> plots = worstFirst(data_.worst);
    ::writePage(run_, data_.rows, plots, out);
  }

private:
  ReportData &data_;
  std::string_view crs_;
  ReportRun run_;
};

int runSingleReport(const ThinRequest &request, const StandardStreams &streams) {
  ReportData data;
  data.limits = request.limits;
  ReportFiles files(request);
  // The figures are measured on the filter's chunks, each on the worker that thins it.
  ReportObservers observers(data);
  if (!files.open(streams))
    return failureStatus;

  LineWriter discarded = LineWriter::discarding();
  RunStatus run =
      thinInChunks(request, files.run(), discarded, false, streams, nullptr, &observers);
  endInput(run, request, files.run(), streams.diagnostics);
  SingleReport report(data, request, run);
  bool written = files.write(report, run, /*memoryRanOut=*/false, streams);
  return exitStatus(run != RunStatus::complete || !written, summarize(data.rows).beyondLimits > 0);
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
