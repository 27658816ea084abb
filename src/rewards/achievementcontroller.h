// Level-milestone bonuses and the close operation of the achievements panel.
// Each time its object becomes active it compares the current level with the
// milestones (5, 10, 15, 20, 30) and, on a match, pays that milestone's bonus
// and shows its congratulation notice. Nothing records a payment, so every
// activation at a milestone level pays again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace sniper {

class achievementcontroller : public ScriptOf<achievementcontroller> {
 public:
  static constexpr std::string_view kClass = "achievementcontroller";
  static void describe(Operations<achievementcontroller>& ops) {
    ops("CloseAchievementpanel", &achievementcontroller::CloseAchievementpanel);
    ops("CloseCongratulations", &achievementcontroller::CloseCongratulations);
  }

  struct Milestone {
    std::int32_t level;
    std::int32_t bonus;
  };
  // Row i shows Congratulations[i]. There is no milestone at level 25.
  static constexpr std::array<Milestone, 5> kMilestones{
      {{5, 200}, {10, 400}, {15, 600}, {20, 800}, {30, 1000}}};

  std::vector<ObjRef> Congratulations;  // at least five notices
  ObjRef Achievement;                   // the panel CloseAchievementpanel hides

  void CloseAchievementpanel();
  // Hides every congratulation notice (their OK buttons).
  void CloseCongratulations();

  void onEnable() override;
};

}  // namespace sniper
