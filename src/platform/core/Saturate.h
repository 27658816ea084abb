// Saturating integer sums for coin balances and other counters kept in
// 32-bit saved values: a sum past either limit sticks at the limit instead of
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

}  // namespace sniper
