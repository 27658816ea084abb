// Synthesized sound clips: the generator names and the samples.
#include "frontend/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace sniper::clipsynth {
namespace {

// Checks the sound generators from name to samples: kindNamed maps exact names to kinds, and
// synthesize fills a float buffer that the tests measure for level, length, loop ends,
// repeatability and contrast between shots.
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
  // The list is kept by hand, so a new kind goes unchecked until it is added here.
  for (ClipKind k : {ClipKind::Shot, ClipKind::FlyBy, ClipKind::Tick, ClipKind::Click, ClipKind::Claim,
                     ClipKind::DeathCry, ClipKind::Success, ClipKind::Fail, ClipKind::Reload,
                     ClipKind::Music, ClipKind::Blip, ClipKind::FinalShot, ClipKind::DistantShot,
                     ClipKind::Hit, ClipKind::Hurt, ClipKind::Alert, ClipKind::Chime, ClipKind::Denied,
                     ClipKind::Equip, ClipKind::HitMarker, ClipKind::KillConfirm}) {
    SCOPED_TRACE(static_cast<int>(k));
    std::vector<float> s = synthesize(k);
    ASSERT_FALSE(s.empty());
    float peak = 0.f;
    double energy = 0.0;
    for (float v : s) {
      // std::max keeps the old peak when compared with NaN, so the peak alone would not reveal a
      // bad sample.
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 1.f);
    EXPECT_GT(peak, 0.1f);
    // Mean square above 1e-4 is an RMS above 0.01, so a single spike in a silent clip does not
    // pass as audible.
    EXPECT_GT(energy / static_cast<double>(s.size()), 1e-4);
    EXPECT_LE(s.size(), static_cast<std::size_t>(kSampleRate * (loops(k) ? 10 : 2)));
  }
}

// On repeat the last sample runs straight into the first; with both within 0.02 of zero, the jump
// stays under 0.04.
TEST(ClipSynth, MusicLoopsWithoutAClick) {
  std::vector<float> s = synthesize(ClipKind::Music);
  EXPECT_LT(std::fabs(s.front()), 0.02f);
  EXPECT_LT(std::fabs(s.back()), 0.02f);
}

// The comparison is exact, so any noise in a clip has to come out the same on each call.
TEST(ClipSynth, SameNameGivesTheSameSamples) {
  EXPECT_EQ(synthesize("shot"), synthesize("shot"));
}

// The shots a player tells apart: the final shot rings on with its echo
// past the plain shot, and an enemy's distant shot is duller (less of its
// energy in quick sample-to-sample change) than the player's own.
TEST(ClipSynth, TheShotsAreDesignedApart) {
  const auto shot = synthesize(ClipKind::Shot), finalShot = synthesize(ClipKind::FinalShot),
             distant = synthesize(ClipKind::DistantShot);
  EXPECT_GT(finalShot.size(), shot.size() * 2);
  // Dividing change by level cancels loudness: samples 0.5, -0.5, 0.5 give 2 / 1 = 2 at any
  // volume, while a constant signal gives 0.
  auto brightness = [](const std::vector<float>& s) {
    double change = 0.0, level = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      change += std::fabs(static_cast<double>(s[i] - s[i - 1]));
      level += std::fabs(static_cast<double>(s[i]));
    }
    // The floor avoids dividing by zero on a silent clip.
    return change / std::max(level, 1e-9);
  };
  EXPECT_LT(brightness(distant), brightness(shot) * 0.8);
}

}  // namespace
}  // namespace sniper::clipsynth
