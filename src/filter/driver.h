// The command driver: `Vavozazuza infile outfile [distance] [slope]`. It checks the command
// line, opens the files, reads the tolerances, and copies the input to the output line by line,
// handing each cross-section section to the cross-section reader.
//
// Exit status: 0 after a complete run; 1 after a reported failure (usage, a file that cannot
// be opened, read or written, a tolerance that is not a number, memory exhausted). Every
// failure writes one line to `diagnostics`, and the output holds every line written before it.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "VelDouble.h"
#include "runStatus.h"
#include "sectionObserver.h"

#include <iosfwd>
#include <span>
#include <string_view>

// Copies `in` to `out`, each line followed by a newline; the lines of each section (opened by
// a line whose keyword is BEGINCROSS-SECTIONS) go through the cross-section reader, which
// reports to `observer` when one is given.
RunStatus filterLines(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                      std::ostream &diagnostics, const SectionObserver *observer = nullptr);

// True for an optional sign followed by digits with at most one decimal point and at least
// one digit, with blanks allowed before and after: the only tolerance texts accepted.
bool isToleranceText(std::string_view text);

// The whole program; `args` holds the program name and the arguments. Returns the exit status.
int runVavozazuza(std::span<const char *const> args, std::ostream &diagnostics);
