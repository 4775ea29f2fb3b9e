// The command driver: `Vavozazuza infile outfile [distance] [slope]`. It checks the command
// line, opens the files, reads the tolerances, and copies the input to the output line by line,
// handing each cross-section section to the cross-section reader. `-` as infile is standard
// input, as outfile standard output; `--help` or `--version` alone describes the program.
//
// Exit status: 0 after a complete run; 1 after a reported failure (usage, a file that cannot
// be opened, read or written, a tolerance that is not a number, memory exhausted). Every
// failure writes one line to the diagnostics stream, and the output holds every line written
// before it.
#pragma once

#include "FileDescriptor.h"
#include "LineReader.h"
#include "LineWriter.h"
#include "VelDouble.h"
#include "platform.h"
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
int runVavozazuza(std::span<const char *const> args, const StandardStreams &streams);

// The argument that stands for standard input as infile and standard output as outfile.
inline constexpr std::string_view standardStreamArgument = "-";

// What a program says of itself: its name, the arguments of its usage line, and the lines that
// --help shows after the usage line (one per argument, then the exit statuses).
struct ProgramDescription {
  std::string_view name;
  std::string_view usageArguments;
  std::string_view help;
};

// When the only argument is --help or --version, writes the answer to standard output, sets
// `status` (0, or 1 when it could not be written) and returns true; otherwise returns false.
bool answerAboutProgram(std::span<const char *const> args, const ProgramDescription &program,
                        const StandardStreams &streams, int &status);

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
// truncates the output, and reads the tolerances, in that order. `-` takes the standard input
// or output of `streams` in place of a file. On the first failure it writes its message to the
// diagnostics stream and returns false; the usage message is "USAGE: ", the program name as
// invoked (the program's own name when `args` is empty), and the usage arguments.
bool openRunFiles(std::span<const char *const> args, const ProgramDescription &program,
                  const StandardStreams &streams, RunFiles &files);

// filterLines, with the standard containers' reports of exhausted memory turned into
// RunStatus::allocationFailure.
RunStatus filterGuarded(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                        std::ostream &diagnostics, const SectionObserver *observer = nullptr);

// Writes the message of a run that ended on a read error or on exhausted memory; nothing for
// the other statuses.
void reportRunStatus(RunStatus status, std::string_view inputPath, std::ostream &diagnostics);
