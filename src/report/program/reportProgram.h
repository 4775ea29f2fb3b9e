// What the report program's single run and its sweep share: the help text; the one seam between
// what a run found and the files it goes to (ReportContent, written by the report and the sweep
// alike); and the files themselves (ReportFiles): the input, the further outputs and the page
// opened before the run with every refusal before any truncation, and the table, the further
// files and the page written, flushed and closed at its end.
#pragma once

#include "LineWriter.h"
#include "furtherOutput.h"
#include "runStatus.h"
#include "thinRequest.h"
#include "thinningRun.h"

#include <optional>
#include <span>
#include <string>

// The lines that --help shows after the usage line.
std::string reportHelp();

// What a run of the report program writes into each of its outputs once the run is over. The
// outputs are written in the order of the functions below, each function called once; memory may
// run out in any of them.
class ReportContent {
public:
  virtual ~ReportContent() = default;

  // Makes what the outputs share, before the first is written.
  virtual void prepare() {}
  virtual void writeTable(LineWriter &out) = 0;
  virtual void writeCsv(LineWriter &out) = 0;
  // Called only when a GeoJSON layer is asked for.
  virtual void writeGeoJson(LineWriter &out) = 0;
  virtual void writePage(LineWriter &out) = 0;
};

// The files of a run of the report program: the input, then the CSV and the GeoJSON layer named
// by options, each refusing the input, the page and the files before it, and the page; the text
// table goes to standard output unless the page or a further file goes there in its place, and
// standard output is then refused when it is the input, the page or a further file.
class ReportFiles {
public:
  explicit ReportFiles(const ThinRequest &request)
      : request_(request), csv_(request.csvPath), geoJson_(request.geoJsonPath) {}

  // Opens the input, the further outputs and the page, in that order: every refusal that can be
  // made before opening comes before any file is truncated. False after a message.
  bool open(const StandardStreams &streams);

  // The input and the page, for the run's stages.
  RunFiles &run() { return files_; }

  // Writes every output from `content`, then flushes the table and finishes the further files and
  // the page; false after a message. `memoryRanOut` tells of memory that ran out before (in the
  // sweep's thinning). Exhausted memory, there or in `content`, has one message in all: none here
  // when the run ended on it (`status`) and has written its own.
  bool write(ReportContent &content, RunStatus status, bool memoryRanOut,
             const StandardStreams &streams);

private:
  // The writers of the outputs written at the end, each made in turn (memory may run out first).
  struct Writers {
    std::optional<LineWriter> table;
    std::optional<LineWriter> csv;
    std::optional<LineWriter> geoJson;
  };

  bool mayOpenOutputs(std::span<const OtherOutput, 3> named, const StandardStreams &streams) const;
  bool openFurtherOutputs(std::span<const OtherOutput, 3> named, const StandardStreams &streams);
  // Whether the text table goes to standard output: neither the page nor a further file does.
  bool tableOnStandardOutput() const;
  void makeWriters(Writers &writers, const StandardStreams &streams) const;
  bool finish(Writers &writers, std::ostream &diagnostics);

  const ThinRequest &request_;
  RunFiles files_;
  FurtherOutput csv_;
  FurtherOutput geoJson_;
  std::optional<LineWriter> page_;
};
