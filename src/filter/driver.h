// The command driver of `Vavozazuza infile outfile [distance] [slope]`: copies the input to the
// output line by line, handing each cross-section section to the cross-section reader. The
// program around it (arguments, files, messages, exit status) is the run in thinningRun.h.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "VelDouble.h"
#include "platform.h"
#include "runStatus.h"
#include "sectionObserver.h"

#include <iosfwd>
#include <span>

// Copies `in` to `out`, each line followed by a newline; the lines of each section (opened by
// a line whose keyword is BEGINCROSS-SECTIONS) go through the cross-section reader, which
// reports to `observer` when one is given.
RunStatus filterLines(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                      std::ostream &diagnostics, const SectionObserver *observer = nullptr);

// filterLines, with the standard containers' reports of exhausted memory turned into
// RunStatus::allocationFailure.
RunStatus filterGuarded(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                        std::ostream &diagnostics, const SectionObserver *observer = nullptr);

// The whole program Vavozazuza; `args` holds the program name and the arguments. Returns the
// exit status.
int runVavozazuza(std::span<const char *const> args, const StandardStreams &streams);
