// Reading a ThinRequest from the command line of either program, and the field readers and
// messages the browser page uses for its settings. The filter takes `[--max-points N] infile
// outfile [distance] [slope]`; the report takes all its options, as `--name value` or
// `--name=value`, before infile, and with --sweep infile and the page alone.
#pragma once

#include "thinRequest.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

inline constexpr std::string_view crsMessage =
    "The value of --crs must be an EPSG code, as EPSG:2193.";

// The lists a sweep tries when none are given.
inline constexpr std::string_view defaultDistances = "0.1,0.25,0.5,1,2,5,10,20";
inline constexpr std::string_view defaultSlopes = "0.0001,0.0005,0.001,0.005,0.01,0.02,0.05";

// The program's own name, for a command line without one, and its usage arguments after it.
std::string_view programName(ProgramKind program);
std::string_view usageArguments(ProgramKind program);

// Reads `args` (the program name first) as `program` (the filter or the report) takes them; the
// report's becomes a sweep with --sweep. Writes the message of the first mistake and returns
// nothing: "USAGE: " NAME usageArguments for a wrong count, an unknown option, one without its
// value, one among the positional arguments, --distances or --slopes without --sweep or --crs
// without --geojson; the option's own message for a value it refuses. The report reads its
// tolerances here, before any file is opened; the filter's wait for readTolerances.
std::optional<ThinRequest> readCommandLine(std::span<const char *const> args, ProgramKind program,
                                           std::ostream &diagnostics);

// Reads the value of the report's option `name` into `request`: a limit that is not a plain
// non-negative number gets "The value of OPTION must be a number.", a point limit that the filter
// refuses maxPointsMessage, a list that is not such numbers joined by commas "The value of
// OPTION must be a list of numbers.", a --crs other than EPSG: and digits crsMessage. False
// after its message.
bool readOption(ThinRequest &request, std::string_view name, const char *value,
                std::ostream &diagnostics);

// Reads the tolerances given into the rules; false after "Distance tolerance must be a number."
// or "Slope tolerance must be a number.".
bool readTolerances(ThinRequest &request, std::ostream &diagnostics);

// Makes `request` a sweep: its reader only marks the vertices, since the sweep thins each
// cross-section itself, and lists not given are the default ones.
void makeSweep(ThinRequest &request);

// The numbers of a comma-separated list of plain non-negative numbers, read as the filter reads
// a tolerance; nothing when an item is not such a number.
std::optional<std::vector<ToleranceValue>> readToleranceList(std::string_view text);
