// What the report program's single run and its sweep share: the help text, the files opened
// before the run (the input, the further output files, then the page), and the one sequence in
// which the table, the further files and the page are written at the end.
#pragma once

#include "LineWriter.h"
#include "exhaustedMemory.h"
#include "furtherOutput.h"
#include "thinRequest.h"
#include "thinningRun.h"

#include <iosfwd>
#include <optional>
#include <string>

// The lines that --help shows after the usage line.
std::string reportHelp();

// The files that options name besides the page: the CSV, then the GeoJSON layer, opened in that
// order, each refusing the outputs before it.
struct FurtherOutputs {
  explicit FurtherOutputs(const ThinRequest &request)
      : csv(request.csvPath), geoJson(request.geoJsonPath) {}

  FurtherOutput csv;
  FurtherOutput geoJson;
};

// The writers of the outputs written at the end, each made in turn (memory may run out first).
struct OutputWriters {
  std::optional<LineWriter> table;
  std::optional<LineWriter> csv;
  std::optional<LineWriter> geoJson;
};

// Opens the input, the further outputs and the page, in that order: every refusal that can be
// made before opening comes before any file is truncated. False after a message.
bool openReportFiles(const ThinRequest &request, FurtherOutputs &outputs,
                     const StandardStreams &streams, RunFiles &files);

// Writes "Memory allocation failure." unless the run ended on exhausted memory and so has
// written it already.
void reportMemoryFailure(RunStatus run, std::ostream &diagnostics);

// Makes the writers in order: the text table's to standard output, unless the page or a further
// file goes there in its place, then each further file's.
void makeWriters(OutputWriters &writers, const ThinRequest &request, const FurtherOutputs &outputs,
                 const StandardStreams &streams);

// Flushes the table and finishes the further files, each when its writer was made; false after a
// message.
bool finishOutputs(OutputWriters &writers, FurtherOutputs &outputs, std::ostream &diagnostics);

// The end of a report and of a sweep alike: makes the writers, has `write(table, csv, geoJson)`
// write the table, the further files and the page, then flushes the table and finishes the
// further files; false after a message. `memoryRanOut` tells of memory that ran out before (in the
// sweep's thinning). Exhausted memory, there or in `write`, has one message in all: none here when
// the run ended on it (`status`) and has written its own.
template <class Write>
bool writeOutputs(const ThinRequest &request, FurtherOutputs &outputs, RunStatus status,
                  const StandardStreams &streams, bool memoryRanOut, Write &&write) {
  OutputWriters writers;
  bool written = completesInMemory([&] {
    makeWriters(writers, request, outputs, streams);
    write(*writers.table, *writers.csv, *writers.geoJson);
  });
  if (memoryRanOut || !written)
    reportMemoryFailure(status, streams.diagnostics);
  return finishOutputs(writers, outputs, streams.diagnostics) && !memoryRanOut && written;
}
