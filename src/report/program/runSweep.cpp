// The sweep's run: the filter's reader with an observer that hands each cross-section to the
// sweep, then the table, the CSV, the GeoJSON layer of the recommended pair, and the page.
#include "runSweep.h"

#include "LineWriter.h"
#include "geoJson.h"
#include "processors.h"
#include "reportData.h"
#include "reportProgram.h"
#include "sweepAccumulator.h"
#include "sweepPage.h"
#include "sweepRecommendation.h"
#include "sweepTable.h"
#include "sweepWorkers.h"
#include "thinningRun.h"

#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// The sweep's figures, perhaps its recommendation, and the table, the CSV and the page; false
// after a message. Exhausted memory has one message in all, the run's own when the run ended on
// it.
bool writeSweep(SweepAccumulator &sweep, SweepWorkers &workers, SweepResult &result,
                std::vector<SectionRow> &rows, const ThinRequest &request, FurtherOutputs &outputs,
                RunStatus status, LineWriter &page, const StandardStreams &streams) {
  bool thinned = workers.finish(sweep);
  SweepRun run;
  run.inputName = request.inputPath;
  run.limits = request.limits;
  run.incomplete = status != RunStatus::complete || !thinned;
  return writeOutputs(request, outputs, status, streams, !thinned,
                      [&](LineWriter &table, LineWriter &csv, LineWriter &geoJson) {
                        result = sweep.result();
                        if (!run.incomplete)
                          result.recommended = recommendPair(result.pairs, run.limits.any());
                        if (result.recommended) {
                          result.recommendedRows = std::move(rows);
                          sweep.fillRows(*result.recommended, result.recommendedRows);
                        }
                        writeSweepTable(result, run, table);
                        writeSweepCsv(result, csv);
                        if (outputs.geoJson.wanted())
                          writeGeoJson(result.recommendedRows, request.crs, geoJson);
                        writeSweepPage(run, result, page);
                      });
}
} // namespace

int runSweep(const ThinRequest &request, const StandardStreams &streams) {
  SweepAccumulator sweep(request.distances, request.slopes, request.limits,
                         request.rules.maxPoints);
  SweepWorkers workers(sweep, usableProcessors());
  // Only limits make a recommendation, whose rows these become.
  std::vector<SectionRow> rows;
  bool keepsRows = request.limits.any();
  SectionObserver observer;
  // The reader's guard ends the run on std::bad_alloc, with the one message.
  observer.crossSection = [&workers, &rows, keepsRows](const FinishedCrossSection &crossSection) {
    if (!makesRow(crossSection))
      return;
    if (keepsRows)
      rows.push_back(unmeasuredRow(crossSection, rows.size()));
    if (!workers.add(crossSection.points, crossSection.unreadableLines))
      throw std::bad_alloc();
  };
  FurtherOutputs outputs(request);
  RunFiles files;
  if (!openReportFiles(request, outputs, streams, files))
    return failureStatus;

  // The sweep thins each cross-section itself; its reader only marks the vertices.
  LineWriter page(files.output.get());
  LineWriter discarded = LineWriter::discarding();
  RunStatus run = thinHere(request, files, discarded, false, streams, observer, nullptr);
  endInput(run, request, files, streams.diagnostics);
  SweepResult result;
  bool reported = writeSweep(sweep, workers, result, rows, request, outputs, run, page, streams);
  bool written = closeRunOutput(page, request, files, streams.diagnostics);
  return exitStatus(run != RunStatus::complete || !reported || !written,
                    request.limits.any() && !result.recommended);
}
