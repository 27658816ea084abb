// Registers the reduced main menu the rewards tests load.
#include "rewards/RewardsTestScene.h"

#include "content/RewardsContent.h"
#include "support/TestScene.h"
#include "platform/core/SceneRegistry.h"
#include "settings/SoundManagerAdvanced.h"

namespace sniper::test {
namespace {

// Creates the sound manager with its source and the two clip names the tests count, then the
// canvas and main panel that addRewardsToMainMenu fills.
void buildRewardsTestMenu(World& w) {
  GameObject& soundObj = w.create("SoundManager");
  auto& sound = soundObj.add<SoundManagerAdvanced>();
  sound.actionSoundSource = &w.create("ActionSound", &soundObj).add<AudioSource>();
  sound.buttonClickClip = "btnclick";
  sound.claimClickClip = "claim";
  GameObject& canvas = w.create("Canvas");
  GameObject& mainPanel = w.create("MainPanel", &canvas);
  addRewardsToMainMenu(w, canvas, mainPanel);
}

}  // namespace

// Must carry the same name as kRewardsTestMenu, which loadMenu asks for.
const test::TestScene rewardsTestMenuScene{"rewards-test-menu", buildRewardsTestMenu};

}  // namespace sniper::test
