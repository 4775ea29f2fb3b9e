// The process of a program built on the filter: main() hands its arguments and standard streams
// to the program, guarded.
#pragma once

#include "platform.h"

#include <span>

// A whole program, as the filter's or the report's.
using Program = int (*)(std::span<const char *const> args, const StandardStreams &streams);

// Runs `program` on the process's arguments and standard streams, guarded, so that memory that
// runs out where no run is there to report it, as while the arguments are read, still ends with
// its message and status 1, never with an abort.
int runProcess(int argc, char **argv, Program program);
