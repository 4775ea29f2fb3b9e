// The number of processors a cgroup v2 cpu.max text allows, which bounds the filter's workers
// in a container.
#include "processors.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(ProcessorQuota, FromCpuMaxText) {
  struct Case {
    std::string_view cpuMax;
    unsigned processors;
  };
  const Case cases[] = {
      {"max 100000\n", 0},      {"200000 100000\n", 2}, {"200000 100000", 2},
      {"150000 100000\n", 2},                          // rounded up
      {"100001 100000\n", 2},   {"50000 100000\n", 1}, // half a processor still runs one worker
      {"1 100000\n", 1},        {"800000 100000\n", 8}, {"", 0},
      {"200000\n", 0},          {"200000 0\n", 0},      {"-200000 100000\n", 0},
      {"200000 100000 7\n", 0}, {"max\n", 0},           {"18446744073709551615 1\n", 4294967295U},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.cpuMax);
    EXPECT_EQ(processorsInQuota(c.cpuMax), c.processors);
  }
}
