// One request to thin a file, as a command line or the browser page gives it: which program runs,
// the files it reads and writes, what it thins by, the acceptance limits, the further outputs and
// the sweep's lists. Every program reads its run from this value alone.
#pragma once

#include "chunkedFilter.h"
#include "requestLimits.h"
#include "thinningRules.h"

#include <string_view>
#include <vector>

enum class ProgramKind { filter, report, sweep };

// What a command line asks instead of a run: nothing, --help or --version.
enum class Question { none, help, version };

// A tolerance tried by a sweep, as the filter reads it from its text.
struct ToleranceValue {
  double value = 0.0;
  std::string_view text; // as given
};

struct ThinRequest {
  ProgramKind program = ProgramKind::filter;
  Question question = Question::none;
  std::string_view programName; // as the usage and help lines show it
  const char *inputPath = nullptr;
  // The thinned file, or the report's page.
  const char *outputPath = nullptr;
  ThinningRules rules;
  // The tolerances given but not yet read (null when not given): the filter reads them only once
  // its output is open.
  const char *distanceArgument = nullptr;
  const char *slopeArgument = nullptr;
  AcceptanceLimits limits;
  // The report's further outputs: none when null; "-" is standard output.
  const char *csvPath = nullptr;
  const char *geoJsonPath = nullptr;
  std::string_view crs; // "EPSG:N" with --crs, empty without
  std::vector<ToleranceValue> distances;
  std::vector<ToleranceValue> slopes;
  // How the filter spreads over the processors.
  ChunkSettings chunks;
};
