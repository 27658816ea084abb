// A main menu reduced to what the rewards need: the sound manager, a canvas
// with a main panel, and the rewards parts added as the real menu adds them
// (scene "rewards-test-menu"). The fixture puts a hand-moved wall clock into
// the daily rewards before any scene is built.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/components/rewards/DailyRewards.h"
#include "state/SavedState.h"
#include "support/SceneFixture.h"

namespace sniper::test {

inline constexpr std::string_view kRewardsTestMenu = "rewards-test-menu";

class RewardsFixture : public SceneFixture {
 protected:
  explicit RewardsFixture(EngineOptions options = {}) : SceneFixture(std::move(options)) {
    engine.service<DailyRewards>().setClock(clock);
  }

  void loadMenu() { ASSERT_TRUE(load(kRewardsTestMenu)); }
  // Clicks the button at `path`, as the player does; false when it cannot.
  bool click(std::string_view path) {
    GameObject* o = find(path);
    Button* b = o ? o->get<Button>() : nullptr;
    return b && b->click();
  }
  std::int32_t coins() { return SavedState(store()).coinsvalue(); }
  AudioDevice& audio() { return engine.service<AudioDevice>(); }

  std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>(2024, 5, 6, 9, 0);
};

}  // namespace sniper::test
