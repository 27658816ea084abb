// One entry of the achievements list: its id (the list position, set by the
// list view), the widgets the list view fills, the claim button that has the
// hub pay the reward once, and the fade played at start and on an unlock.
// Each time the entry becomes active it hides the claim button of an
// achievement already claimed.
#pragma once

#include <string>
#include <string_view>

#include "platform/components/achievements/Achievements.h"
#include "platform/core/Animation.h"
#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class AchievementElement : public ScriptOf<AchievementElement>, public AchievementListEntry {
 public:
  static constexpr std::string_view kClass = "AchievementElement";
  static void describe(Operations<AchievementElement>& ops) {
    ops("Fade", &AchievementElement::Fade);
    ops("OnAchivementClaimed", &AchievementElement::OnAchivementClaimed);
  }

  std::string animatorTriggerFadeAnimationName = "Fade";  // "" plays no fade
  bool playAnimationInStart = false;
  Ref<Animator> animator;  // looked up at the first fade
  int achievementID = 0;
  Ref<Text> header;
  Ref<Text> state;
  Ref<Text> rewardText;
  Ref<Image> icon;
  Ref<Slider> progressBar;
  Ref<Button> claimButton;

  int GetAchievementID() const { return achievementID; }
  int SetAchievementID(int id) { return achievementID = id; }
  bool SetAnimationState(bool play) { return playAnimationInStart = play; }
  void Fade();
  void OnAchivementClaimed();

  void onStart() override;
  void onEnable() override;

  // AchievementListEntry
  void setListId(int id) override { SetAchievementID(id); }
  AchievementEntryWidgets listWidgets() const override;
  void playUnlockEffect() override { Fade(); }

 private:
  void hideClaimButton();
};

}  // namespace sniper
