// Entry point of Vavozazuza-report: the program is runReport in the report library.
#include "programEntry.h"
#include "runReport.h"

int main(int argc, char **argv) {
  return runProcess(argc, argv, &runReport);
}
