// Every asset name the game's scenes use is in data/assets.json: each
// registered scene is loaded (the mission scene once per mission, as the
// props differ) and the names its components list, and the sky it is drawn
// under, are looked up.
#include <gtest/gtest.h>

#include <string>

#include "content/SceneCatalog.h"
#include "level/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/services/AssetManifest.h"
#include "state/Keys.h"

namespace sniper {
namespace {

std::string missingIn(const std::string& scene, int mission) {
  Engine engine;
  engine.store().setInt(keys::levelvalue1, mission);
  EXPECT_TRUE(engine.world().loadSceneNow(scene)) << scene;
  engine.frames(2);  // scripts that fill widgets on start have run
  std::string out;
  for (const AssetName& a : engine.service<AssetManifest>().missing(AssetManifest::namesIn(engine)))
    out += " " + std::string(assetKindName(a.kind)) + " '" + a.name + "'";
  return out;
}

TEST(AssetNamesTest, EveryNameOfEverySceneIsInTheManifest) {
  ASSERT_FALSE(sceneNames().empty());
  for (const std::string& scene : sceneNames()) {
    const bool mission = scene == scenes::gameplay || scene == scenes::Gameplay;
    for (int m = 1; m <= (mission ? keys::missionCount : 1); ++m)
      EXPECT_EQ(missingIn(scene, m), "") << "scene " << scene << ", mission " << m;
  }
}

}  // namespace
}  // namespace sniper
