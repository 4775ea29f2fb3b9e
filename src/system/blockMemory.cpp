// The system's realloc, which enlarges a large block by remapping its pages.
#include "blockMemory.h"

#include <cstdlib>

void *resizeBlock(void *block, std::size_t bytes) noexcept {
  return std::realloc(block, bytes);
}
