// Entry point of Vavozazuza-report: the program is runReport in the report library.
#include "platform.h"
#include "runReport.h"

int main(int argc, char **argv) {
  ProgramArguments arguments(argc, argv);
  return runReport(arguments.view(), processStreams());
}
