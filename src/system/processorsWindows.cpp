// The processor count on Windows: the processors in the process's affinity mask.
#include "processors.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>

unsigned usableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
    return 1;
  unsigned count = 0;
  for (; process != 0; process &= process - 1)
    ++count;
  return std::max(1u, count);
}
