// Every entry of data/assets.json names a generator the window has, so a
// name that passes the scene-load check also draws and sounds as meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frontend/ClipSynth.h"
#include "frontend/SkyTable.h"
#include "frontend/SpriteArt.h"
#include "platform/core/Engine.h"
#include "platform/services/AssetManifest.h"
#ifdef SNIPER_HAS_WINDOW
#include "frontend/MeshLibrary.h"
#endif

namespace sniper {
namespace {

TEST(AssetGeneratorsTest, EveryManifestEntryNamesAKnownGenerator) {
  Engine engine;
  const auto& manifest = engine.service<AssetManifest>();
  ASSERT_FALSE(manifest.clipNames().empty());
  for (const std::string& clip : manifest.clipNames())
    EXPECT_TRUE(clipsynth::kindNamed(manifest.clip(clip)->generator)) << clip;
  ASSERT_FALSE(manifest.spriteNames().empty());
  const auto drawn = [&](const SpriteAsset* a) {
    for (std::string_view w : spriteart::kDrawnByTheWindow)
      if (a->drawing == w) return true;
    return spriteart::find(a->drawing) != nullptr;
  };
  for (const std::string& sprite : manifest.spriteNames()) EXPECT_TRUE(drawn(manifest.sprite(sprite))) << sprite;
  for (const std::string& icon : manifest.iconNames()) EXPECT_TRUE(drawn(manifest.icon(icon))) << icon;
  ASSERT_FALSE(manifest.skyNames().empty());
  for (const std::string& sky : manifest.skyNames()) EXPECT_NE(skytable::find(manifest.sky(sky)->look), nullptr) << sky;
  ASSERT_FALSE(manifest.meshNames().empty());
#ifdef SNIPER_HAS_WINDOW
  const auto& generators = MeshLibrary::names();
  for (const std::string& mesh : manifest.meshNames())
    EXPECT_NE(std::find(generators.begin(), generators.end(), manifest.mesh(mesh)->generator), generators.end())
        << mesh;
#endif
  EXPECT_EQ(engine.log().countSince(0, "asset manifest"), 0u) << "the game's manifest loads cleanly";
}

// Each cue a player must tell apart sounds its own way: no two of them
// share a generator (the hit marker once ticked like the countdown, and the
// kill marker clicked like a button).
TEST(AssetGeneratorsTest, TheCuesAPlayerTellsApartEachHaveTheirOwnSound) {
  Engine engine;
  const auto& manifest = engine.service<AssetManifest>();
  const char* cues[] = {"shot",      "finalshot", "enemyshot",  "reload",   "hit",   "hittick",
                        "killclick", "enemydie",  "playerhurt", "btnclick", "alert", "tick"};
  std::vector<std::pair<std::string, std::string>> seen;  // generator, clip
  for (const char* cue : cues) {
    const auto* clip = manifest.clip(cue);
    ASSERT_NE(clip, nullptr) << cue;
    for (const auto& [generator, other] : seen) EXPECT_NE(clip->generator, generator) << cue << " sounds like " << other;
    seen.emplace_back(clip->generator, cue);
  }
}

}  // namespace
}  // namespace sniper
