// tenthPower against values worked out with exact rational arithmetic, rounded once: normal,
// subnormal and vanished results, and the powers where a platform's pow is off by a unit in
// the last place.
#include "tenthPower.h"

#include <gtest/gtest.h>

namespace {
struct PowerCase {
  int decimals;
  double expected;
};

TEST(TenthPower, EqualsTheCorrectlyRoundedPower) {
  const PowerCase cases[] = {
      {0, 0x1.0000000000000p+0},
      {1, 0x1.999999999999ap-4},
      {2, 0x1.47ae147ae147cp-7},
      {3, 0x1.0624dd2f1a9fdp-10},
      {4, 0x1.a36e2eb1c432ep-14},
      {7, 0x1.ad7f29abcaf4bp-24},
      {10, 0x1.b7cdfd9d7bdbfp-34},
      {15, 0x1.203af9ee7561ap-50},
      {22, 0x1.e392010175ef0p-74},
      {23, 0x1.82db34012b25ap-77},
      {100, 0x1.bff2ee48e055cp-333},
      {307, 0x1.1fa182c40c664p-1020},
      // Subnormal from here on, then below half the smallest subnormal.
      {308, 0x0.730d67819e8f5p-1022},
      {320, 0x0.00000000007e8p-1022},
      {323, 0x0.0000000000002p-1022},
      {324, 0.0},
      {400, 0.0},
      {2147483647, 0.0},
  };
  for (const PowerCase &c : cases)
    EXPECT_EQ(tenthPower(c.decimals), c.expected) << "decimals " << c.decimals;
}

TEST(TenthPower, DecreasesStrictlyUntilItVanishes) {
  for (int n = 1; n < 324; ++n)
    ASSERT_LT(tenthPower(n), tenthPower(n - 1)) << "decimals " << n;
}
} // namespace
