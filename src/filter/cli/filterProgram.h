// The program Vavozazuza, `Vavozazuza [--max-points N] infile outfile [distance] [slope]`: its
// command line read by commandLine.h, its stages those of thinningRun.h. main() runs it on the
// process's arguments; tests run it in-process.
#pragma once

#include "chunkedFilter.h"
#include "platform.h"

#include <span>

// The whole program Vavozazuza; `args` holds the program name and the arguments. Returns the
// exit status. `chunks` says how the filter spreads over the processors: a seam for the tests.
int runVavozazuza(std::span<const char *const> args, const StandardStreams &streams,
                  const ChunkSettings &chunks = {});
