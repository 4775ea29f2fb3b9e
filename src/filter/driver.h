// The command driver: `Vavozazuza infile outfile [distance] [slope]`. It checks the command
// line, opens the files, reads the tolerances, and copies the input to the output line by line,
// handing each cross-section section to the cross-section reader.
//
// Exit status: 0 after a complete run; 1 after a reported failure (usage, a file that cannot
// be opened, read or written, a tolerance that is not a number, memory exhausted). Every
// failure writes one line to `diagnostics`, and the output holds every line written before it.
#pragma once

#include "FileDescriptor.h"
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

// Writes one diagnostic line made of the pieces, then a newline, and flushes.
void reportFailure(std::ostream &diagnostics, std::string_view a, std::string_view b = {},
                   std::string_view c = {});

// True for an optional sign followed by digits with at most one decimal point and at least
// one digit, with blanks allowed before and after: the only tolerance texts accepted.
bool isToleranceText(std::string_view text);

// The whole program; `args` holds the program name and the arguments. Returns the exit status.
int runVavozazuza(std::span<const char *const> args, std::ostream &diagnostics);

// The opened files and the tolerances of a run whose command line was accepted.
struct RunFiles {
  const char *inputPath = nullptr;
  const char *outputPath = nullptr;
  FileDescriptor input;
  FileDescriptor output;
  VelDouble distance{10.0, -1};
  VelDouble slope{0.0005, -1};
};

// The start of every program of this kind, `NAME infile outfile [distance] [slope]`: checks the
// argument count, opens the input, refuses an output that is the input file, creates or
// truncates the output, and reads the tolerances, in that order. On the first failure it writes
// its message to `diagnostics` and returns false; the usage message is "USAGE: ", the program
// name as invoked (`program` when `args` is empty), and `usageArguments`.
bool openRunFiles(std::span<const char *const> args, std::string_view program,
                  std::string_view usageArguments, std::ostream &diagnostics, RunFiles &files);

// filterLines, with the standard containers' reports of exhausted memory turned into
// RunStatus::allocationFailure.
RunStatus filterGuarded(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                        std::ostream &diagnostics, const SectionObserver *observer = nullptr);

// Writes the message of a run that ended on a read error or on exhausted memory; nothing for
// the other statuses.
void reportRunStatus(RunStatus status, std::string_view inputPath, std::ostream &diagnostics);
