// Entry point of Vavozazuza: the program is the driver in the filter library.
#include "driver.h"

#include <cstddef>
#include <iostream>

int main(int argc, char **argv) {
  return runVavozazuza({argv, static_cast<std::size_t>(argc)}, std::cerr);
}
