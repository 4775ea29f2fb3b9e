// The report program as the shared run sees it, for a single run and for a sweep alike: its
// name, usage and help, the observer that collects its figures, tolerances checked before any
// file is opened, the CSV opened between the input and the page, and the one sequence in which
// the table, the CSV and the page are written at the end.
#pragma once

#include "LineWriter.h"
#include "csvOutput.h"
#include "exhaustedMemory.h"
#include "reportOptions.h"
#include "sectionObserver.h"
#include "thinningRun.h"

#include <iosfwd>
#include <optional>
#include <string_view>

// The usage arguments after the program's name, as the usage message shows them.
extern const std::string_view reportUsageArguments;

// The program for `options`; `observer` and `csv` must outlive it. Its output is left to the
// caller to write.
ThinningProgram reportProgram(const ReportOptions &options, const SectionObserver &observer,
                              CsvOutput &csv, const StandardStreams &streams);

// Writes "Memory allocation failure." unless the run ended on exhausted memory and so has
// written it already.
void reportMemoryFailure(RunStatus run, std::ostream &diagnostics);

// The writer of the text table: standard output, unless the page or the CSV goes there in its
// place.
LineWriter tableWriter(const ThinningSettings &settings, const CsvOutput &csv,
                       const StandardStreams &streams);

// Flushes the table and finishes the CSV, each when its writer was made (memory may have run out
// first); false after a message.
bool finishTableAndCsv(std::optional<LineWriter> &table, std::optional<LineWriter> &csv,
                       CsvOutput &csvOutput, std::ostream &diagnostics);

// The end of a report and of a sweep alike: makes the writers of the table and the CSV, has
// `write(table, csv)` write the table, the CSV and the page, then flushes the table and finishes
// the CSV; false after a message. `memoryRanOut` tells of memory that ran out before (in the
// sweep's thinning). Exhausted memory, there or in `write`, has one message in all: none here
// when the run ended on it (`status`) and has written its own.
template <class Write>
bool writeThreeOutputs(const ThinningSettings &settings, CsvOutput &csvOutput, RunStatus status,
                       const StandardStreams &streams, bool memoryRanOut, Write &&write) {
  std::optional<LineWriter> table;
  std::optional<LineWriter> csv;
  bool written = completesInMemory([&] {
    table.emplace(tableWriter(settings, csvOutput, streams));
    csv.emplace(csvOutput.writer());
    write(*table, *csv);
  });
  if (memoryRanOut || !written)
    reportMemoryFailure(status, streams.diagnostics);
  return finishTableAndCsv(table, csv, csvOutput, streams.diagnostics) && !memoryRanOut && written;
}
