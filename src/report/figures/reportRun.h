// What a report describes besides its rows: the input, the tolerances and limits it was thinned
// with, and whether the run reached the end of the input.
#pragma once

#include "acceptanceLimits.h"

#include <string_view>

struct ReportRun {
  std::string_view inputName;    // as given on the command line
  std::string_view distanceText; // the tolerances as given, or their defaults
  std::string_view slopeText;
  AcceptanceLimits limits;
  bool incomplete = false; // the run stopped before the end of the input
};
