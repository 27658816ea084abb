// The scope's drift and the breath hold: a seeded, smooth, bounded pattern;
// its size by condition; and the hold, the spent breath and its recovery.
#include "platform/components/fps/ScopeSway.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace sniper {
namespace {

constexpr float kDt = 1.f / 60.f;

ScopeSway::Conditions scoped(float amplitude = 0.3f) {
  ScopeSway::Conditions c;
  c.amplitude = amplitude;
  c.zoomed = true;
  return c;
}

// Root-mean-square drift over `seconds`, after a second to settle.
float rmsDrift(ScopeSway& sway, const ScopeSway::Conditions& c, float seconds = 8.f) {
  for (int i = 0; i < 60; ++i) sway.update(kDt, c);
  double sum = 0.0;
  const int n = static_cast<int>(seconds / kDt);
  for (int i = 0; i < n; ++i) {
    sway.update(kDt, c);
    sum += glm::dot(sway.offset(), sway.offset());
  }
  return static_cast<float>(std::sqrt(sum / n));
}

TEST(ScopeSway, SeededSmoothAndBounded) {
  ScopeSway a, b, other;
  a.seed(7);
  b.seed(7);
  other.seed(8);
  const auto c = scoped(0.3f);
  float apart = 0.f, maxStep = 0.f;
  Vec2 last(0.f);
  for (int i = 0; i < 600; ++i) {
    a.update(kDt, c);
    b.update(kDt, c);
    other.update(kDt, c);
    ASSERT_EQ(a.offset(), b.offset()) << "same seed, same drift, frame " << i;
    apart = std::max(apart, glm::length(a.offset() - other.offset()));
    EXPECT_LE(std::abs(a.offset().x), 0.3f + 1e-5f);
    EXPECT_LE(std::abs(a.offset().y), 0.3f + 1e-5f);
    if (i > 60) maxStep = std::max(maxStep, glm::length(a.offset() - last));
    last = a.offset();
  }
  EXPECT_GT(apart, 0.05f);
  // Slow: a tenth of a second moves the aim by a few hundredths of a degree.
  EXPECT_LE(maxStep * 6.f, a.peakRate() * 0.3f * 0.1f * 1.5f + 1e-6f);
  EXPECT_LT(a.peakRate() * 0.3f * 0.1f, 0.05f);
}

TEST(ScopeSway, SizeFollowsTheConditions) {
  auto drift = [](ScopeSway::Conditions c) {
    ScopeSway s;
    s.seed(3);
    return rmsDrift(s, c);
  };
  const float rested = drift(scoped());
  ASSERT_GT(rested, 0.05f);
  auto crouched = scoped(), ran = scoped(), hurt = scoped(), open = scoped();
  crouched.crouched = true;
  ran.exertion = 1.f;
  hurt.hurt = true;
  open.zoomed = false;
  EXPECT_LT(drift(crouched), rested * 0.8f);
  EXPECT_GT(drift(ran), rested * 1.5f);
  EXPECT_GT(drift(hurt), rested * 1.2f);
  EXPECT_FLOAT_EQ(drift(open), 0.f);
  EXPECT_FLOAT_EQ(drift(scoped(0.f)), 0.f);
}

TEST(ScopeSway, HeldBreathSteadiesUntilSpentThenMustComeBackInFull) {
  ScopeSway s;
  s.seed(11);
  auto c = scoped();
  const float free = rmsDrift(s, c, 3.f);
  c.holdWanted = true;
  s.update(kDt, c);
  EXPECT_TRUE(s.holding());
  const float held = rmsDrift(s, c, 1.5f);
  EXPECT_LT(held, free * 0.3f);

  // Held on: spent after the hold time, and no new hold while it comes back.
  int frames = 0;
  while (s.holding() && frames < 600) {
    s.update(kDt, c);
    ++frames;
  }
  EXPECT_TRUE(s.spent());
  EXPECT_FLOAT_EQ(s.breath(), 0.f);
  EXPECT_NEAR((frames + 60 + 90 + 1) * kDt, s.holdSeconds, 0.1f);
  for (int i = 0; i < static_cast<int>(s.recoverSeconds * 0.9f / kDt); ++i) {
    s.update(kDt, c);
    ASSERT_FALSE(s.holding()) << i;
  }
  for (int i = 0; i < static_cast<int>(s.recoverSeconds * 0.2f / kDt); ++i) s.update(kDt, c);
  EXPECT_TRUE(s.holding());

  // Let go early: a short rest is enough to hold again.
  c.holdWanted = false;
  s.update(kDt, c);
  for (int i = 0; i < 30; ++i) s.update(kDt, c);
  c.holdWanted = true;
  s.update(kDt, c);
  EXPECT_TRUE(s.holding());
  // Not through the scope: no hold at all.
  c.zoomed = false;
  s.update(kDt, c);
  EXPECT_FALSE(s.holding());
}

}  // namespace
}  // namespace sniper
