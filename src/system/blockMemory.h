// The allocation behind GrowingBlock, on its own so that a program can supply its own, as it can
// its own operator new: the memory tests do, to make a chosen allocation fail.
#pragma once

#include <cstddef>

// realloc: `block` resized to `bytes`, or null when memory has run out (the block then stays).
void *resizeBlock(void *block, std::size_t bytes) noexcept;
