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
                std::vector<SectionRow> &rows, const ReportOptions &options,
                FurtherOutputs &outputs, const ThinningSettings &settings, RunStatus status,
                LineWriter &page, const StandardStreams &streams) {
  bool thinned = workers.finish(sweep);
  SweepRun run;
  run.inputName = settings.inputPath;
  run.limits = options.limits;
  run.incomplete = status != RunStatus::complete || !thinned;
  return writeOutputs(settings, outputs, status, streams, !thinned,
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
                          writeGeoJson(result.recommendedRows, options.crs, geoJson);
                        writeSweepPage(run, result, page);
                      });
}
} // namespace

int runSweep(const ReportOptions &options, const StandardStreams &streams) {
  // A sweep tries its own tolerances: infile and the page, and nothing after them.
  if (options.arguments.size() != 3 && !isHelpOrVersion(options.arguments)) {
    reportFailure(streams.diagnostics, "USAGE: ", options.arguments[0], reportUsageArguments);
    return 1;
  }
  SweepAccumulator sweep(options.distances, options.slopes, options.limits, options.maxPoints);
  SweepWorkers workers(sweep, usableProcessors());
  // Only limits make a recommendation, whose rows these become.
  std::vector<SectionRow> rows;
  bool keepsRows = options.limits.any();
  SectionObserver observer;
  // The reader's guard ends the run on std::bad_alloc, with the one message.
  observer.crossSection = [&workers, &rows, keepsRows](const FinishedCrossSection &crossSection) {
    if (!makesRow(crossSection))
      return Reading::goOn;
    if (keepsRows)
      rows.push_back(unmeasuredRow(crossSection, rows.size()));
    if (!workers.add(crossSection.points, crossSection.unreadableLines))
      throw std::bad_alloc();
    return Reading::goOn;
  };
  FurtherOutputs outputs(options);
  SweepResult result;

  ThinningProgram program = reportProgram(options, observer, outputs, streams);
  // The sweep thins each cross-section itself; the reader only marks the vertices.
  program.thin = false;
  program.writeOutput = [&](const ThinningSettings &settings, RunStatus status, LineWriter &page) {
    return writeSweep(sweep, workers, result, rows, options, outputs, settings, status, page,
                      streams);
  };
  int status = runThinningProgram(options.arguments, program, streams);
  if (status == 0 && options.limits.any() && !result.recommended)
    return 2;
  return status;
}
