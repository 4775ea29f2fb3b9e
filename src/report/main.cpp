// Entry point of Vavozazuza-report: the program is runReport in the report library.
#include "runReport.h"

#include <cstddef>
#include <iostream>
#include <unistd.h>

int main(int argc, char **argv) {
  return runReport({argv, static_cast<std::size_t>(argc)}, STDOUT_FILENO, std::cerr);
}
