// Entry point of Vavozazuza: the program is the driver in the filter library.
#include "driver.h"
#include "thinningRun.h"

int main(int argc, char **argv) {
  return runProcess(argc, argv,
                    [](std::span<const char *const> args, const StandardStreams &streams) {
                      return runVavozazuza(args, streams);
                    });
}
