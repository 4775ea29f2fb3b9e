// The report program as the shared run sees it, for a single run and for a sweep alike: its
// name, usage and help, the observer that collects its figures, tolerances checked before any
// file is opened, the further output files opened between the input and the page, and the one
// sequence in which the table, the further files and the page are written at the end.
#pragma once

#include "LineWriter.h"
#include "exhaustedMemory.h"
#include "furtherOutput.h"
#include "reportOptions.h"
#include "sectionObserver.h"
#include "thinningRun.h"

#include <iosfwd>
#include <optional>
#include <string_view>

// The usage arguments after the program's name, as the usage message shows them.
extern const std::string_view reportUsageArguments;

// The files that options name besides the page: the CSV, then the GeoJSON layer, opened in that
// order, each refusing the outputs before it.
struct FurtherOutputs {
  explicit FurtherOutputs(const ReportOptions &options)
      : csv(options.csvPath), geoJson(options.geoJsonPath) {}

  FurtherOutput csv;
  FurtherOutput geoJson;
};

// The writers of the outputs written at the end, each made in turn (memory may run out first).
struct OutputWriters {
  std::optional<LineWriter> table;
  std::optional<LineWriter> csv;
  std::optional<LineWriter> geoJson;
};

// The program for `options`; `observer` and `outputs` must outlive it. Its output is left to the
// caller to write.
ThinningProgram reportProgram(const ReportOptions &options, const SectionObserver &observer,
                              FurtherOutputs &outputs, const StandardStreams &streams);

// Writes "Memory allocation failure." unless the run ended on exhausted memory and so has
// written it already.
void reportMemoryFailure(RunStatus run, std::ostream &diagnostics);

// Makes the writers in order: the text table's to standard output, unless the page or a further
// file goes there in its place, then each further file's.
void makeWriters(OutputWriters &writers, const ThinningSettings &settings,
                 const FurtherOutputs &outputs, const StandardStreams &streams);

// Flushes the table and finishes the further files, each when its writer was made; false after a
// message.
bool finishOutputs(OutputWriters &writers, FurtherOutputs &outputs, std::ostream &diagnostics);

// The end of a report and of a sweep alike: makes the writers, has `write(table, csv, geoJson)`
// write the table, the further files and the page, then flushes the table and finishes the
// further files; false after a message. `memoryRanOut` tells of memory that ran out before (in the
// sweep's thinning). Exhausted memory, there or in `write`, has one message in all: none here when
// the run ended on it (`status`) and has written its own.
template <class Write>
bool writeOutputs(const ThinningSettings &settings, FurtherOutputs &outputs, RunStatus status,
                  const StandardStreams &streams, bool memoryRanOut, Write &&write) {
  OutputWriters writers;
  bool written = completesInMemory([&] {
    makeWriters(writers, settings, outputs, streams);
    write(*writers.table, *writers.csv, *writers.geoJson);
  });
  if (memoryRanOut || !written)
    reportMemoryFailure(status, streams.diagnostics);
  return finishOutputs(writers, outputs, streams.diagnostics) && !memoryRanOut && written;
}
