// Fixture for the ad scripts: a fresh engine whose scene holds the game's
// ad manager object (ids from the settings file), with helpers to wait for
// the ads stand-in's loads.
#pragma once

#include <gtest/gtest.h>

#include "ads/AdsManager_GT.h"
#include "content/AdsContent.h"
#include "platform/components/ads/AdsService.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper::test {

class AdsFixture : public SceneFixture {
 protected:
  // The ids come from the game's own settings file, as in a real run.
  AdsFixture() : SceneFixture(withSettingsFile()) {}
  static EngineOptions withSettingsFile() {
    EngineOptions o;
    o.settingsPath = Settings::dataDir() / "settings.ini";
    return o;
  }
  AdsService& ads() { return engine.service<AdsService>(); }
  AdsManager_GT::Shared& shared() { return AdsManager_GT::shared(engine); }

  // The manager object, built in one batch and started by one frame.
  GameObject& startManager() {
    GameObject* root = nullptr;
    {
      BuildBatch batch(world());
      root = &addAdsManager(world());
    }
    frame();
    return *root;
  }
  // Long enough for every load under way to finish.
  void waitForLoads() { seconds(ads().latency() + 0.1); }
  int coins() { return store().getInt(keys::coinsvalue, 0); }
};

}  // namespace sniper::test
