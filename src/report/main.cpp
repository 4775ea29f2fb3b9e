// Entry point of Vavozazuza-report: the program is runReport in the report library.
#include "runReport.h"
#include "thinningRun.h"

int main(int argc, char **argv) {
  return runProcess(argc, argv, &runReport);
}
