// Entry point of Vavozazuza: the program is the driver in the filter library.
#include "driver.h"
#include "platform.h"

int main(int argc, char **argv) {
  ProgramArguments arguments(argc, argv);
  return runVavozazuza(arguments.view(), processStreams());
}
