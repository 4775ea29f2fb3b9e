// The sweep's run: the filter's reader with an observer that hands each cross-section to the
// sweep, then the table, the CSV and the page.
#include "runSweep.h"

#include "LineWriter.h"
#include "csvOutput.h"
#include "reportData.h"
#include "reportProgram.h"
#include "sweepAccumulator.h"
#include "sweepPage.h"
#include "sweepRecommendation.h"
#include "sweepTable.h"
#include "sweepWorkers.h"
#include "thinningRun.h"

#include <new>

namespace {
// Writes the table, the CSV and the page; false when memory ran out on the way.
bool writeAll(const SweepRun &run, const SweepResult &result, LineWriter &table, LineWriter &csv,
              LineWriter &page) {
  // A bad_alloc thrown by any of the three writers ends the writing; the caller reports the
  // failure.
  try {
    writeSweepTable(result, run, table);
    writeSweepCsv(result, csv);
    writeSweepPage(run, result, page);
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

// True only for the program name plus exactly one argument that is --help or --version; runSweep
// lets this through its argument count check.
bool isHelpOrVersion(const ReportOptions &options) {
  if (options.arguments.size() != 2)
    return false;
  std::string_view request = options.arguments[1];
  return request == "--help" || request == "--version";
}
} // namespace

int runSweep(const ReportOptions &options, const StandardStreams &streams) {
  // A sweep tries its own tolerances: infile and the page, and nothing after them.
  if (options.arguments.size() != 3 && !isHelpOrVersion(options)) {
    reportFailure(streams.diagnostics, "USAGE: ", options.arguments[0], reportUsageArguments);
    return 1;
  }
  SweepAccumulator sweep(options.distances, options.slopes, options.limits);
  SweepWorkers workers(sweep, usableProcessors());
  // Once an add fails, later cross-sections are no longer handed to the workers, and writeOutput
  // reports the failure once.
  bool memoryFailed = false;
  SectionObserver observer;
  observer.crossSection = [&](const FinishedCrossSection &crossSection) {
    if (!memoryFailed && makesRow(crossSection))
      memoryFailed = !workers.add(crossSection.points, crossSection.unreadableLines);
  };
  CsvOutput csvOutput(options.csvPath);
  SweepResult result;

  ThinningProgram program = reportProgram(options, observer, csvOutput, streams);
  program.writeOutput = [&](const ThinningSettings &settings, RunStatus status, LineWriter &page) {
    // The finish call comes first in the expression, so the workers are always finished and their
    // work merged into sweep before sweep.result() reads it, even after an earlier memory failure.
    memoryFailed = !workers.finish(sweep) || memoryFailed;
    if (memoryFailed)
      reportFailure(streams.diagnostics, "Memory allocation failure.");
    SweepRun run;
    run.inputName = settings.inputPath;
    run.limits = options.limits;
    // An incomplete run, whether cut short or out of memory, gets no recommended pair.
    run.incomplete = status != RunStatus::complete || memoryFailed;
    // The table is discarded when the page goes to standard output or the CSV does.
    bool tableReplaced =
        settings.outputPath == standardStreamArgument || csvOutput.onStandardOutput();
    LineWriter table = tableReplaced ? LineWriter::discarding() : LineWriter(streams.output);
    LineWriter csv = csvOutput.writer();
    bool written = false;
    try {
      result = sweep.result();
      if (!run.incomplete)
        result.recommended = recommendPair(result.pairs, run.limits.any());
      written = writeAll(run, result, table, csv, page);
    } catch (const std::bad_alloc &) {
    }
    // When memoryFailed is set, the failure was already reported above, so it is not reported
    // twice.
    if (!written && !memoryFailed)
      reportFailure(streams.diagnostics, "Memory allocation failure.");
    if (!table.flush()) {
      reportFailure(streams.diagnostics, "Cannot write to standard output.");
      written = false;
    }
    return csvOutput.finish(csv, streams.diagnostics) && written && !memoryFailed;
  };
  int status = runThinningProgram(options.arguments, program, streams);
  // With limits set, a run that otherwise succeeded but has no recommended pair exits with 2.
  if (status == 0 && options.limits.any() && !result.recommended)
    return 2;
  return status;
}
