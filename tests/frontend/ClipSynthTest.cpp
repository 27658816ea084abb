// Synthesized sound clips: the generator names and the samples.
#include "frontend/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace sniper::clipsynth {
namespace {

TEST(ClipSynth, GeneratorNamesMapToTheirKindsAndNothingElseDoes) {
  struct Case {
    const char* name;
    std::optional<ClipKind> kind;
  };
  const Case cases[] = {
      {"shot", ClipKind::Shot},         {"flyby", ClipKind::FlyBy},
      {"tick", ClipKind::Tick},         {"click", ClipKind::Click},
      {"claim", ClipKind::Claim},       {"deathcry", ClipKind::DeathCry},
      {"success", ClipKind::Success},   {"fail", ClipKind::Fail},
      {"music", ClipKind::Music},       {"reload", ClipKind::Reload},
      {"blip", ClipKind::Blip},
      // No guessing from a clip's own name.
      {"GunShot", std::nullopt},        {"btnclick", std::nullopt},
      {"bgmusic", std::nullopt},        {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kindNamed(c.name), c.kind) << c.name;
  EXPECT_TRUE(loops(ClipKind::Music));
  EXPECT_FALSE(loops(ClipKind::Shot));
}

TEST(ClipSynth, EveryClipIsAudibleWithinRangeAndShort) {
  for (ClipKind k : {ClipKind::Shot, ClipKind::FlyBy, ClipKind::Tick, ClipKind::Click, ClipKind::Claim,
                     ClipKind::DeathCry, ClipKind::Success, ClipKind::Fail, ClipKind::Reload,
                     ClipKind::Music, ClipKind::Blip}) {
    SCOPED_TRACE(static_cast<int>(k));
    std::vector<float> s = synthesize(k);
    ASSERT_FALSE(s.empty());
    float peak = 0.f;
    double energy = 0.0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 1.f);
    EXPECT_GT(peak, 0.1f);
    EXPECT_GT(energy / static_cast<double>(s.size()), 1e-4);
    EXPECT_LE(s.size(), static_cast<std::size_t>(kSampleRate * (loops(k) ? 10 : 2)));
  }
}

TEST(ClipSynth, MusicLoopsWithoutAClick) {
  std::vector<float> s = synthesize(ClipKind::Music);
  EXPECT_LT(std::fabs(s.front()), 0.02f);
  EXPECT_LT(std::fabs(s.back()), 0.02f);
}

TEST(ClipSynth, SameNameGivesTheSameSamples) {
  EXPECT_EQ(synthesize("shot"), synthesize("shot"));
}

}  // namespace
}  // namespace sniper::clipsynth
