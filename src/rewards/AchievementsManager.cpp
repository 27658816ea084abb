// First-wins registration and the panel switch.
#include "rewards/AchievementsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "settings/SoundManagerAdvanced.h"

namespace sniper {

// Keeps one registered manager per engine and swaps the achievements panel with the main menu.
// Instance and onCreate share one slot, and either fills it only when it is empty.
AchievementsManager* AchievementsManager::Instance(Engine& engine) {
  auto& slot = engine.service<SingleInstance<AchievementsManager>>();
  if (!slot.get()) slot.set(engine.world().findFirst<AchievementsManager>());
  return slot.get();
}

void AchievementsManager::onCreate() {
  auto& slot = engine().service<SingleInstance<AchievementsManager>>();
  // Instance may already have registered this object before its onCreate runs, so a filled slot
  // leads to destruction only when it holds a different manager.
  if (!slot.get()) {
    slot.set(this);
  } else if (slot.get() != this) {
    world().destroy(this);
  }
}

void AchievementsManager::OpenAchievementsPanel() {
  // Each panel is checked separately, so an unset one does not stop the other from switching.
  if (GameObject* p = achievementPanel.get()) p->setActive(true);
  if (GameObject* p = mainMenuPanel.get()) p->setActive(false);
  click();
}

void AchievementsManager::CloseAchievementsPanel() {
  if (GameObject* p = achievementPanel.get()) p->setActive(false);
  if (GameObject* p = mainMenuPanel.get()) p->setActive(true);
  click();
}

void AchievementsManager::click() {
  if (auto* sound = SoundManagerAdvanced::Instance(engine())) sound->PlayButtonClip();
}

}  // namespace sniper
