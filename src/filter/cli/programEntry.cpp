// A program's process: its arguments and standard streams, and whatever it throws as one message.
#include "programEntry.h"

#include "messages.h"

int runProcess(int argc, char **argv, Program program) {
  StandardStreams streams = processStreams();
  return runGuarded(streams.diagnostics, [&] {
    ProgramArguments arguments(argc, argv);
    return program(arguments.view(), streams);
  });
}
