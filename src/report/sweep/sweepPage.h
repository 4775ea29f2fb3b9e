// The sweep page: one self-contained HTML file with inline CSS and SVG (no script, nothing
// fetched) holding the recommended pair of tolerances with the command that applies it, the grid
// of every pair's figures and the plot of what each pair removes against how far it strays.
#pragma once

#include "LineWriter.h"
#include "sweepResult.h"

#include <string>
#include <string_view>
#include <vector>

// Writes the page. `result.pairs` holds one pair for each distance and slope, distance by
// distance; every text from outside (the input's name, the tolerance and limit texts) is escaped.
void writeSweepPage(const SweepRun &run, const SweepResult &result, LineWriter &out);

// The shells a command line is written for.
enum class Shell { posix, powerShell, cmd };

// Appends `word` so that `shell` reads it back as that one word: as it is when it is not empty
// and holds only ASCII letters, digits and `._-/:+`; otherwise quoted, in single quotes for a
// POSIX shell (each `'` written `'\''`) and PowerShell (each `'` doubled), in double quotes for
// cmd.exe as programs read their command line (`"` written `\"`, backslashes before a quote
// doubled, `%` outside the quotes as `^%`). Not escaped for HTML.
void appendShellWord(std::string &out, std::string_view word, Shell shell);

// The line that thins `input` into thinned.txt with a pair, fitted under `maxPoints` unless that
// is empty, and the shells it is for: one line
// for all three when each word is plain or reads back alike in double quotes in all of them (no
// `"`, `$`, backquote, `%` or `!`, no typographic double quote, no backslash before another
// or at the end); otherwise one line per shell. Not escaped for HTML.
struct ShellCommand {
  std::string_view shells; // "" for all of them
  std::string line;
};
std::vector<ShellCommand> thinningCommands(std::string_view input, std::string_view distance,
                                           std::string_view slope, std::string_view maxPoints);
