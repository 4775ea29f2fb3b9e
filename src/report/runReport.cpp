// The report program: the filter's argument checks and run, with an observer collecting the
// figures and the thinned output itself thrown away.
#include "runReport.h"

#include "FileDescriptor.h"
#include "LineReader.h"
#include "LineWriter.h"
#include "driver.h"
#include "htmlPage.h"
#include "reportData.h"
#include "textTable.h"

#include <fcntl.h>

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
} // namespace

int runReport(std::span<const char *const> args, int tableFd, std::ostream &diagnostics) {
  RunFiles files;
  if (!openRunFiles(args, "Vavozazuza-report", " infile report.html [distance] [slope]",
                    diagnostics, files))
    return 1;
  // The thinned lines are not needed; writing them to the null device keeps the run the
  // filter's own, streaming, without holding them.
  constexpr const char *discardPath = "/dev/null";
  FileDescriptor discard(open(discardPath, O_WRONLY | O_CLOEXEC));
  if (!discard.isOpen()) {
    reportFailure(diagnostics, "Cannot open ", discardPath, " for output.");
    return 1;
  }

  ReportData data;
  SectionObserver observer = observeInto(data);
  LineReader in(files.input.get());
  LineWriter thinned(discard.get());
  RunStatus status =
      filterGuarded(in, thinned, files.distance, files.slope, diagnostics, &observer);
  if (!thinned.flush() && status == RunStatus::complete)
    status = RunStatus::writeFailure;
  files.input.close();
  reportRunStatus(status, files.inputPath, diagnostics);
  if (status == RunStatus::writeFailure)
    reportFailure(diagnostics, "Cannot write to ", discardPath, ".");

  PageRun run;
  run.inputName = files.inputPath;
  run.distanceText = toleranceText(args, 3, "10.0");
  run.slopeText = toleranceText(args, 4, "0.0005");
  run.incomplete = status != RunStatus::complete;
  LineWriter table(tableFd);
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
