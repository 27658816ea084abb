// Uniform integers and floats drawn from a 64-bit random engine's raw output.
// The standard distributions compute different numbers in different standard
// libraries, so a seed would not replay the same game in every build; these
// draws are ours and give the same numbers everywhere. They are the very
// computations the native build's library made before, so seeds kept their
// runs: Lemire's multiply-and-reject for integers, one 64-bit word scaled by
// 2^-64 for floats.
#pragma once

#include <cstdint>
#include <limits>

namespace sniper::uniform {

template <class Engine>
constexpr void requireFullWord() {
  static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint64_t>::max(),
                "the draws expect an engine that yields whole 64-bit words");
}

// An integer in [0, n), n > 0.
template <class Engine>
std::uint64_t below(Engine& engine, std::uint64_t n) {
  requireFullWord<Engine>();
  __extension__ using Wide = unsigned __int128;
  Wide product = Wide(engine()) * Wide(n);
  auto low = static_cast<std::uint64_t>(product);
  if (low < n) {
    const std::uint64_t threshold = (0 - n) % n;
    while (low < threshold) {
      product = Wide(engine()) * Wide(n);
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

// An integer in [lo, hi], lo <= hi.
template <class Engine>
int between(Engine& engine, int lo, int hi) {
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(below(engine, span)));
}

// A float in [0, 1).
template <class Engine>
float canonical(Engine& engine) {
  requireFullWord<Engine>();
  // 2^-64 is exact, so the only rounding is the word's own conversion; a word
  // that rounds up to 1 is pulled back below it.
  const float v = static_cast<float>(engine()) * 0x1p-64f;
  return v < 1.f ? v : 0x1.fffffep-1f;
}

// A float in [lo, hi).
template <class Engine>
float between(Engine& engine, float lo, float hi) {
  const float scaled = canonical(engine) * (hi - lo);
  return scaled + lo;
}

}  // namespace sniper::uniform
