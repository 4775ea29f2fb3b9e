// The report program: the filter's argument checks and run, with an observer collecting the
// figures and the thinned output itself thrown away.
#include "runReport.h"

#include "LineReader.h"
#include "LineWriter.h"
#include "driver.h"
#include "htmlPage.h"
#include "reportData.h"
#include "textTable.h"

#include <new>
#include <ostream>
#include <string_view>
#include <vector>

namespace {
// A tolerance as the page shows it: the argument without surrounding blanks, or the default.
std::string_view toleranceText(std::span<const char *const> args, std::size_t index,
                               std::string_view fallback) {
  if (args.size() <= index)
    return fallback;
  std::string_view text = args[index];
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  return first == std::string_view::npos ? text : text.substr(first, last - first + 1);
}

// Writes the table and the page; false when memory ran out on the way.
bool writeOutputs(const PageRun &run, ReportData &data, LineWriter &table, LineWriter &page) {
  try {
    writeTable(data.rows, table);
    std::vector<SectionPlot> plots = worstFirst(data.worst);
    writePage(run, data.rows, plots, page);
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

constexpr ProgramDescription reportProgram{
    "Vavozazuza-report", " infile report.html [distance] [slope]",
    "  infile       the geometry file to read, or - for standard input (required)\n"
    "  report.html  the page to write, created or truncated, or - for standard output in place\n"
    "               of the table (required)\n"
    "  distance     distance tolerance, as for Vavozazuza (default 10.0)\n"
    "  slope        slope tolerance, as for Vavozazuza (default 0.0005)\n"
    "The table of figures goes to standard output.\n"
    "Exit status: 0 after a complete run, 1 after a reported failure.\n"};
} // namespace

int runReport(std::span<const char *const> args, const StandardStreams &streams) {
  int exitStatus = 0;
  if (answerAboutProgram(args, reportProgram, streams, exitStatus))
    return exitStatus;
  RunFiles files;
  if (!openRunFiles(args, reportProgram, streams, files))
    return 1;
  std::ostream &diagnostics = streams.diagnostics;

  // The thinned lines are not needed: they go nowhere, and the run stays the filter's own,
  // streaming, without holding them.
  ReportData data;
  SectionObserver observer = observeInto(data);
  LineReader in(files.input.get());
  LineWriter thinned = LineWriter::discarding();
  RunStatus status =
      filterGuarded(in, thinned, files.distance, files.slope, diagnostics, &observer);
  files.input.close();
  reportRunStatus(status, files.inputPath, diagnostics);

  PageRun run;
  run.inputName = files.inputPath;
  run.distanceText = toleranceText(args, 3, "10.0");
  run.slopeText = toleranceText(args, 4, "0.0005");
  run.incomplete = status != RunStatus::complete;
  // A page on standard output takes the table's place there.
  bool pageOnStandardOutput = files.outputPath == standardStreamArgument;
  LineWriter table = pageOnStandardOutput ? LineWriter::discarding() : LineWriter(streams.output);
  LineWriter page(files.output.get());
  bool written = writeOutputs(run, data, table, page);
  if (!written)
    reportFailure(diagnostics, "Memory allocation failure.");
  bool tableWritten = table.flush();
  bool pageWritten = page.flush();
  pageWritten = files.output.close() && pageWritten;
  if (!tableWritten)
    reportFailure(diagnostics, "Cannot write to standard output.");
  if (!pageWritten)
    reportFailure(diagnostics, "Cannot write to ", files.outputPath, ".");
  return status == RunStatus::complete && written && tableWritten && pageWritten ? 0 : 1;
}
