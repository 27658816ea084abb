// Scope drift from a seeded pattern, and the breath that calms it.
#include "platform/components/fps/ScopeSway.h"

#include <algorithm>
#include <cmath>

namespace sniper {

namespace {

// One step of splitmix64: our own mapping from a seed to numbers, the same
// in every build.
std::uint64_t nextBits(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float unit(std::uint64_t& state) { return static_cast<float>(nextBits(state) >> 40) / 16777216.f; }

// Weights of the two waves on each axis: a slow wide one and a quicker small one.
constexpr float kMain = 0.65f, kSide = 0.35f;
constexpr float kSlowest = 0.7f, kFastest = 1.3f;  // radians per second

}  // namespace

void ScopeSway::seed(std::uint64_t seed) {
  std::uint64_t state = seed;
  for (int i = 0; i < 4; ++i) {
    rate_[i] = kSlowest + (kFastest - kSlowest) * unit(state);
    phase_[i] = 6.2831853f * unit(state);
  }
  time_ = 0.0;
}

float ScopeSway::peakRate() const {
  return std::max(kMain * rate_[0] + kSide * rate_[1], kMain * rate_[2] + kSide * rate_[3]);
}

void ScopeSway::update(float dt, const Conditions& c) {
  if (!(dt > 0.f)) dt = 0.f;
  time_ += dt;

  // Breath: held while asked for and there is some; a spent breath comes
  // back in full before the next hold.
  const bool canStart = !spent_ && breath_ >= minBreathToHold;
  holding_ = c.holdWanted && c.zoomed && !spent_ && (holding_ || canStart);
  if (holding_) {
    breath_ -= dt / std::max(holdSeconds, 0.01f);
    if (breath_ <= 0.f) {
      breath_ = 0.f;
      holding_ = false;
      spent_ = true;
    }
  } else {
    breath_ = std::min(1.f, breath_ + dt / std::max(recoverSeconds, 0.01f));
    if (breath_ >= 1.f) spent_ = false;
  }

  float wanted = c.zoomed ? 1.f : 0.f;
  if (c.crouched) wanted *= 0.6f;
  wanted *= 1.f + std::clamp(c.exertion, 0.f, 1.f);
  if (c.hurt) wanted *= 1.4f;
  if (spent_) wanted *= 1.5f;  // gasping
  if (holding_) wanted *= heldShare;
  const float step = settleRate * dt;
  share_ += std::clamp(wanted - share_, -step, step);

  const auto wave = [&](int a, int b) {
    const double t = time_;
    return kMain * static_cast<float>(std::sin(rate_[a] * t + phase_[a])) +
           kSide * static_cast<float>(std::sin(rate_[b] * t + phase_[b]));
  };
  const float size = share_ * std::max(c.amplitude, 0.f);
  offset_ = Vec2(wave(0, 1), wave(2, 3)) * size;
}

}  // namespace sniper
