// What the programs' arguments may say: the file names that stand for the standard streams, the
// requests for help and version, the number texts accepted for tolerances and point limits, and
// the coordinate system codes accepted.
// The filter and the report read their arguments by these rules alike.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The argument that stands for standard input as infile and standard output as outfile.
inline constexpr std::string_view standardStreamArgument = "-";

inline bool isStandardStream(std::string_view argument) {
  return argument == standardStreamArgument;
}

// Whether the only argument after the program name is --help or --version.
bool isHelpOrVersion(std::span<const char *const> args);

// True for an optional sign followed by digits with at most one decimal point and at least
// one digit, with blanks allowed before and after: the only tolerance texts accepted.
bool isToleranceText(std::string_view text);

// Digits with at most one decimal point and at least one digit, nothing else.
bool isPlainNumber(std::string_view text);

// `text` without the blanks around it.
std::string_view withoutBlanks(std::string_view text);

// The option that fits every cross-section under a point limit, and its refusal.
inline constexpr std::string_view maxPointsOption = "--max-points";
inline constexpr std::string_view maxPointsMessage =
    "The value of --max-points must be a whole number of at least 2.";

// Whether `code` names a coordinate reference system as --crs takes it: "EPSG:" and digits.
bool isEpsgCode(std::string_view code);

// The point limit written as `text`: digits only, at least 2; one too large to count stands
// for the largest count. Nothing for any other text.
std::optional<std::size_t> readPointLimit(std::string_view text);
