// The hint that a large block be backed by the system's large pages where it offers them: a
// block of tens of megabytes then costs a page fault every 2 MiB instead of every 4 KiB.
#pragma once

#include <cstddef>

// Below this a block holds at most one whole large page, too little to pay for the advice.
constexpr std::size_t largePageBlockBytes = std::size_t{4} << 20;

// Advises the system to back the `bytes` at `block` with large pages; does nothing where the
// system has no such advice. The block's contents stay as they are.
void adviseLargePages(void *block, std::size_t bytes) noexcept;
