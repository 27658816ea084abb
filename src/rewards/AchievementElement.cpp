// Achievement entry: claim through the rewards hub, fade, button rules.
#include "rewards/AchievementElement.h"

#include "platform/core/Engine.h"
#include "rewards/AdvanceFeaturesManager.h"
#include "settings/SoundManagerAdvanced.h"
#include "state/SavedState.h"

namespace sniper {

// Ties a list entry's claim button to the rewards hub and hides it once the saved claimed flag is
// 1. onStart binds the click by operation name, so the string must match the one registered in
// describe(). A click reaches OnAchivementClaimed, which calls the hub and then reads the flag
// back.
void AchievementElement::onStart() {
  if (playAnimationInStart) Fade();
  if (Button* b = claimButton.get())
    b->onClick.push_back(UiBinding{Ref<Script>(this), "OnAchivementClaimed", ""});
}

void AchievementElement::onEnable() {
  if (SavedState(engine().store()).achievementClaimed(achievementID) == 1) hideClaimButton();
}

void AchievementElement::Fade() {
  // An empty trigger name returns before the lookup, leaving `animator` as it was.
  if (animatorTriggerFadeAnimationName.empty()) return;
  animator = object().get<Animator>();
  if (Animator* a = animator.get()) a->setTrigger(animatorTriggerFadeAnimationName);
}

void AchievementElement::OnAchivementClaimed() {
  if (AdvanceFeaturesManager* hub = AdvanceFeaturesManager::Instance(engine()))
    hub->OnClaimAchievement(achievementID);
  else
    engine().log().error("achievement " + std::to_string(achievementID) +
                         " not claimed: no rewards hub in the scene");
  // The hub call returns nothing, so the saved flag tells the outcome: a claim refused because the
  // achievement is locked leaves the flag unset and the button showing.
  if (SavedState(engine().store()).achievementClaimed(achievementID) == 1) hideClaimButton();
  if (auto* sound = SoundManagerAdvanced::Instance(engine())) sound->ClaimButtonClip();
}

AchievementEntryWidgets AchievementElement::listWidgets() const {
  AchievementEntryWidgets w;
  w.header = header.get();
  w.state = state.get();
  w.reward = rewardText.get();
  w.icon = icon.get();
  w.progress = progressBar.get();
  w.claim = claimButton.get();
  return w;
}

void AchievementElement::hideClaimButton() {
  if (Button* b = claimButton.get()) b->object().setActive(false);
}

}  // namespace sniper
