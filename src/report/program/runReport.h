// The program Vavozazuza-report: runs the filter's own code over a geometry file, writes the
// table of figures to standard output and the HTML page to the named file.
#pragma once

#include "platform.h"

#include <span>

// `args` holds the program name and the arguments (infile report.html [distance] [slope]); the
// table goes to standard output, `-` as infile reads standard input and `-` as report.html
// writes the page to standard output in place of the table. Returns the exit status: 0 after a
// complete run, 1 after any message.
int runReport(std::span<const char *const> args, const StandardStreams &streams);
