// Powers of the double 0.1, rounded once from their exact values. The double 0.1 is
// 3602879701896397 * 2^-55, so 0.1^n is that odd integer to the n-th power times 2^(-55 n): the
// power is kept as a big integer in 32-bit limbs and rounded to the nearest double, ties to even,
// subnormal results included.
#include "tenthPower.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// 3602879701896397 = 52429 * 246241 * 279073: multiplying by each factor keeps every partial
// product inside 64 bits.
constexpr std::uint32_t tenthFactors[] = {52429, 246241, 279073};
constexpr int tenthExponent = -55;
// 0.1^324 is below half the smallest subnormal double.
constexpr int tableSize = 324;

using BigInteger = std::vector<std::uint32_t>; // least significant limb first

void multiply(BigInteger &value, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t &limb : value) {
    std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0)
    value.push_back(static_cast<std::uint32_t>(carry));
}

int bitLength(const BigInteger &value) {
  std::uint32_t top = value.back();
  int bits = 0;
  while (top != 0) {
    ++bits;
    top >>= 1;
  }
  return static_cast<int>(value.size() - 1) * 32 + bits;
}

bool bitAt(const BigInteger &value, int position) {
  return (value[static_cast<std::size_t>(position / 32)] >> (position % 32) & 1u) != 0;
}

bool anyBitBelow(const BigInteger &value, int position) {
  for (int bit = 0; bit < position; ++bit)
    if (bitAt(value, bit))
      return true;
  return false;
}

// value * 2^exponent, rounded to the nearest double, ties to even.
double roundToDouble(const BigInteger &value, int exponent) {
  int length = bitLength(value);
  int leading = length - 1 + exponent; // the exponent of the leading bit
  // A normal double holds 53 significant bits; below 2^-1022 fewer remain.
  int kept = leading >= -1022 ? 53 : leading + 1075;
  if (kept > length)
    kept = length;
  if (kept < 0)
    return 0.0;
  int dropped = length - kept;
  std::uint64_t significand = 0;
  for (int bit = length - 1; bit >= dropped; --bit)
    significand = significand << 1 | (bitAt(value, bit) ? 1u : 0u);
  if (dropped > 0 && bitAt(value, dropped - 1) &&
      (anyBitBelow(value, dropped - 1) || (significand & 1u) != 0))
    ++significand;
  // Exact: the significand fits the bits the result's exponent leaves.
  return std::ldexp(static_cast<double>(significand), dropped + exponent);
}

std::array<double, tableSize> makeTable() {
  std::array<double, tableSize> table{};
  BigInteger power{1};
  for (int n = 0; n < tableSize; ++n) {
    table[static_cast<std::size_t>(n)] = roundToDouble(power, tenthExponent * n);
    for (std::uint32_t factor : tenthFactors)
      multiply(power, factor);
  }
  return table;
}
} // namespace

double tenthPower(int decimals) {
  static const std::array<double, tableSize> table = makeTable();
  return decimals < tableSize ? table[static_cast<std::size_t>(decimals)] : 0.0;
}
