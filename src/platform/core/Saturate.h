// Saturating integer sums for coin balances and other counters kept in
// saved values: a sum past either limit sticks at the limit instead of
// wrapping around (a huge reward must never turn a balance negative).
#pragma once

#include <cstdint>
#include <limits>

namespace sniper {

constexpr std::int32_t addSaturated(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

// The same for 64-bit counts such as epoch seconds read from a save, which
// an edited file can set to either limit.
constexpr std::int64_t addSaturated(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
  if (b > 0 && a > top - b) return top;
  if (b < 0 && a < bottom - b) return bottom;
  return a + b;
}

constexpr std::int64_t subtractSaturated(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
  if (b < 0 && a > top + b) return top;
  if (b > 0 && a < bottom + b) return bottom;
  return a - b;
}

}  // namespace sniper
