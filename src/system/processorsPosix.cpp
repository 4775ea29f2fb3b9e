// The processor count on POSIX systems: on Linux the process's affinity, bounded by its cgroup
// v2 CPU quota; elsewhere what the C++ library reports.
#include "processors.h"

#include "platform.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

namespace {
// A count in decimal digits, with nothing but a line end after it.
bool readCount(std::string_view text, std::uint64_t &count) {
  if (text.ends_with('\n'))
    text.remove_suffix(1);
  const char *end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, count);
  return error == std::errc() && stop == end;
}

#ifdef __linux__
unsigned affinityProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0)
    return std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

// The text of a small file under /proc or /sys; empty when it cannot be read.
std::string smallFileText(const std::string &path) {
  std::string text;
  int fd = openForReading(path.c_str());
  if (fd < 0)
    return text;
  char buffer[4096];
  std::ptrdiff_t n = 0;
  while ((n = readSome(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  closeDescriptor(fd);
  return text;
}

// The path of the process's cgroup v2 group: its "0::PATH" line in /proc/self/cgroup.
std::string ownCgroup() {
  std::string text = "\n" + smallFileText("/proc/self/cgroup");
  std::size_t start = text.find("\n0::");
  if (start == std::string::npos)
    return {};
  start += 4;
  return text.substr(start, text.find('\n', start) - start);
}

// The process's own cpu.max, or the one at the root of the cgroup file system, which in a
// container is the container's.
std::string cgroupCpuMax() {
  std::string own = ownCgroup();
  std::string text =
      own.empty() ? std::string() : smallFileText("/sys/fs/cgroup" + own + "/cpu.max");
  return text.empty() ? smallFileText("/sys/fs/cgroup/cpu.max") : text;
}
#endif
} // namespace

unsigned processorsInQuota(std::string_view cpuMax) {
  std::size_t blank = cpuMax.find(' ');
  if (blank == std::string_view::npos)
    return 0;
  std::uint64_t quota = 0;
  std::uint64_t period = 0;
  if (!readCount(cpuMax.substr(0, blank), quota) || !readCount(cpuMax.substr(blank + 1), period) ||
      period == 0)
    return 0;
  std::uint64_t processors = quota / period + (quota % period != 0 ? 1 : 0);
  return static_cast<unsigned>(std::clamp<std::uint64_t>(processors, 1, UINT_MAX));
}

unsigned usableProcessors() {
#ifdef __linux__
  unsigned affinity = affinityProcessors();
  unsigned quota = processorsInQuota(cgroupCpuMax());
  return quota == 0 ? affinity : std::min(affinity, quota);
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}
