// Large pages on Linux, by madvise; elsewhere the hint does nothing.
#include "largePages.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

#if defined(__linux__) && defined(MADV_HUGEPAGE)
void adviseLargePages(void *block, std::size_t bytes) noexcept {
  static const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0)
    return;
  // Whole pages, from the one the block starts in to the one it ends in: where the allocator
  // mapped the block on its own, that is the whole mapping, which realloc can then still extend
  // or move in one piece.
  auto mask = static_cast<std::uintptr_t>(pageSize) - 1;
  auto first = reinterpret_cast<std::uintptr_t>(block) & ~mask;
  auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes + mask) & ~mask;
  madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}
#else
void adviseLargePages(void *, std::size_t) noexcept {}
#endif
