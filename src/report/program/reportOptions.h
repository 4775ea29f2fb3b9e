// The options of the report program, given before its positional arguments as `--name value`
// or `--name=value`: the acceptance limits, the CSV file, the GeoJSON layer with its coordinate
// reference system, and the tolerance sweep with its lists of tolerances.
#pragma once

#include "acceptanceLimits.h"
#include "sweepResult.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct ReportOptions {
  AcceptanceLimits limits;
  // With --max-points N: every cross-section is fitted under N points, as the filter fits it,
  // and one that still has more is beyond the limit "points". 0 without.
  std::size_t maxPoints = 0;
  const char *csvPath = nullptr; // none when not asked for
  const char *geoJsonPath = nullptr;
  std::string_view crs; // "EPSG:N" with --crs, empty without
  // With --sweep: the tolerances to try, as given or by default.
  bool sweep = false;
  std::vector<ToleranceValue> distances;
  std::vector<ToleranceValue> slopes;
  // The program name, then the positional arguments.
  std::vector<const char *> arguments;
};

inline constexpr std::string_view crsMessage =
    "The value of --crs must be an EPSG code, as EPSG:2193.";

// The lists a sweep tries when none are given.
inline constexpr std::string_view defaultDistances = "0.1,0.25,0.5,1,2,5,10,20";
inline constexpr std::string_view defaultSlopes = "0.0001,0.0005,0.001,0.005,0.01,0.02,0.05";

// Reads the options at the front of `args` (the program name first). Options end at the first
// argument that does not begin with "--", or at --help or --version, which are left to the
// program. An unknown option, one without its value, a known one after the positional
// arguments, --distances or --slopes without --sweep, or --crs without --geojson gets the usage
// message, "USAGE: " NAME `usageArguments`. A --crs other than EPSG: and digits gets
// crsMessage. A limit that is not a plain non-negative number (digits with at most one
// point) gets "The value of OPTION must be a number.", a point limit that the filter refuses its
// own message (maxPointsMessage), a list that is not such numbers joined by commas "The value of
// OPTION must be a list of numbers."; nothing is returned after a message.
std::optional<ReportOptions> readReportOptions(std::span<const char *const> args,
                                               std::string_view usageArguments,
                                               std::ostream &diagnostics);

// The numbers of a comma-separated list of plain non-negative numbers, read as the filter reads
// a tolerance; nothing when an item is not such a number.
std::optional<std::vector<ToleranceValue>> readToleranceList(std::string_view text);
