// Entry point of Vavozazuza: the program itself is runVavozazuza in the filter library, where
// the tests run it too.
#include "filterProgram.h"
#include "programEntry.h"

int main(int argc, char **argv) {
  return runProcess(argc, argv,
                    [](std::span<const char *const> args, const StandardStreams &streams) {
                      return runVavozazuza(args, streams);
                    });
}
