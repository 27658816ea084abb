// Newest-wins registration, the opening panels and the privacy controls.
#include "menus/MainMenuSubManager.h"

#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "settings/SoundManagerAdvanced.h"

namespace sniper {


namespace {
// One switcher per engine holds the registration, and it decides which panels are up. onCreate
// settles the registration, onStart then raises the menu and reward panels, and the privacy
// buttons swap or add panels from there. Sounds go through the sound manager's instance and are
// skipped when there is none.
void playClick(Engine& e) {
  if (SoundManagerAdvanced* s = SoundManagerAdvanced::Instance(e)) s->PlayButtonClip();
}
void playClaim(Engine& e) {
  if (SoundManagerAdvanced* s = SoundManagerAdvanced::Instance(e)) s->ClaimButtonClip();
}
}  // namespace

MainMenuSubManager* MainMenuSubManager::Instance(const Engine& engine) {
  return SingleInstance<MainMenuSubManager>::of(engine);
}

void MainMenuSubManager::onCreate() {
  auto& slot = engine().service<SingleInstance<MainMenuSubManager>>();
  MainMenuSubManager* older = slot.get();
  // Without this return, a switcher that is already registered would destroy its own object on the
  // next line.
  if (older == this) return;
  // The older switcher's whole object goes, along with any other components on it.
  if (older) world().destroyNow(older->object());
  slot.set(this);
  object().keepAcrossLoads();
}

void MainMenuSubManager::onStart() {
  object().keepAcrossLoads();
  setShown(dailyRewardMainPanel, true);
  setShown(timeRewardMainPanel, true);
  setShown(mainMenuPanel, true);
  setShown(loginPanel, false);
}

void MainMenuSubManager::AcceptPrivacyPolicy() {
  setShown(loginPanel, true);
  setShown(privacyPolicyPanel, false);
  setShown(mainMenuPanel, false);
  setShown(dailyRewardMainPanel, false);
  setShown(timeRewardMainPanel, false);
  playClaim(engine());
}

// The warning is only added; the panels already up stay as they are.
void MainMenuSubManager::DeclinedPrivacyPolicy() {
  setShown(privacyPolicyOnWarningPanel, true);
  playClick(engine());
}

void MainMenuSubManager::QuitGameOnDeclinedPrivacyPolicy() {
  engine().app().quit();
  playClick(engine());
}

void MainMenuSubManager::Restart() { world().loadScene(world().activeSceneName()); }

}  // namespace sniper
