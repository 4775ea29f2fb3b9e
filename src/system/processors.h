// How many processors the programs may keep busy: the system's count, as the process's
// affinity and a container's CPU quota limit it. One implementation file each for POSIX systems
// and Windows.
#pragma once

#include <string_view>

// How many processors this process may run on (its affinity, and on Linux its cgroup's CPU
// quota), at least 1.
unsigned usableProcessors();
// The processors that a cgroup v2 cpu.max text ("QUOTA PERIOD", e.g. "200000 100000") allows,
// rounded up and at least 1; 0 for "max" (no limit) or a text of any other form. POSIX only.
unsigned processorsInQuota(std::string_view cpuMax);
