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
// What a sweep writes: its figures, perhaps its recommendation with the recommended pair's rows
// (made before the first output), as the table, the CSV, the GeoJSON layer and the page.
class SweepReport : public ReportContent {
public:
  SweepReport(SweepAccumulator &sweep, SweepResult &result, std::vector<SectionRow> &rows,
              const ThinRequest &request, bool incomplete)
      : sweep_(sweep), result_(result), rows_(rows), crs_(request.crs) {
    run_.inputName = request.inputPath;
    run_.limits = request.limits;
    run_.incomplete = incomplete;
  }

  void prepare() override {
    result_ = sweep_.result();
    if (!run_.incomplete)
      result_.recommended = recommendPair(result_.pairs, run_.limits.any());
    if (result_.recommended) {
      result_.recommendedRows = std::move(rows_);
      sweep_.fillRows(*result_.recommended, result_.recommendedRows);
    }
  }
  void writeTable(LineWriter &out) override { writeSweepTable(result_, run_, out); }
  void writeCsv(LineWriter &out) override { writeSweepCsv(result_, out); }
  void writeGeoJson(LineWriter &out) override {
    ::writeGeoJson(result_.recommendedRows, crs_, out);
  }
  void writePage(LineWriter &out) override { writeSweepPage(run_, result_, out); }

private:
  SweepAccumulator &sweep_;
  SweepResult &result_;
  std::vector<SectionRow> &rows_;
  std::string_view crs_;
  SweepRun run_;
};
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
      return Reading::goOn;
    if (keepsRows)
      rows.push_back(unmeasuredRow(crossSection, rows.size()));
    if (!workers.add(crossSection.points, crossSection.unreadableLines))
      throw std::bad_alloc();
    return Reading::goOn;
  };
  ReportFiles files(request);
  if (!files.open(streams))
    return failureStatus;

  // The sweep thins each cross-section itself; its reader only marks the vertices.
  LineWriter discarded = LineWriter::discarding();
  RunStatus run = thinHere(request, files.run(), discarded, false, streams, observer, nullptr);
  endInput(run, request, files.run(), streams.diagnostics);
  bool thinned = workers.finish(sweep);
  SweepResult result;
  SweepReport report(sweep, result, rows, request, run != RunStatus::complete || !thinned);
  bool written = files.write(report, run, !thinned, streams);
  return exitStatus(run != RunStatus::complete || !written,
                    request.limits.any() && !result.recommended);
}
