// The sweep page: one self-contained HTML file with inline CSS and SVG (no script, nothing
// fetched) holding the recommended pair of tolerances with the command that applies it, the grid
// of every pair's figures and the plot of what each pair removes against how far it strays.
#pragma once

#include "LineWriter.h"
#include "sweepResult.h"

#include <string>
#include <string_view>

// Writes the page. `result.pairs` holds one pair for each distance and slope, distance by
// distance; every text from outside (the input's name, the tolerance and limit texts) is escaped.
void writeSweepPage(const SweepRun &run, const SweepResult &result, LineWriter &out);

// Appends `word` so that a POSIX shell reads it back as that one word: as it is when it is not
// empty and holds only ASCII letters, digits and `._-/+,:=@%`; otherwise in single quotes, each
// `'` written `'\''`. Not escaped for HTML.
void appendShellWord(std::string &out, std::string_view word);
