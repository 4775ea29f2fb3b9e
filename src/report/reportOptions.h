// The options of the report program, given before its positional arguments as `--name value`
// or `--name=value`: the acceptance limits and the CSV file.
#pragma once

#include "acceptanceLimits.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct ReportOptions {
  AcceptanceLimits limits;
  const char *csvPath = nullptr; // none when not asked for
  // The program name, then the positional arguments.
  std::vector<const char *> arguments;
};

// Reads the options at the front of `args` (the program name first). Options end at the first
// argument that does not begin with "--", or at --help or --version, which are left to the
// program. An unknown option, one without its value, or a known one after the positional
// arguments gets the usage message, "USAGE: " NAME
// `usageArguments`; a limit that is not a plain non-negative number (digits with at most one
// point) gets "The value of OPTION must be a number."; nothing is returned after a message.
std::optional<ReportOptions> readReportOptions(std::span<const char *const> args,
                                               std::string_view usageArguments,
                                               std::ostream &diagnostics);
