// MilestoneGate: on the mission-complete screen, shows the milestone
// controller's object (achievementcontroller, which pays a milestone's bonus
// and shows its notice each time its object becomes active) once per save:
// the first time a milestone mission (5, 10, 15, 20, 30) is won. The level
// is read when the screen is created, before mission complete moves the
// current level on; the "MilestoneReached<level>" flag records the payment.
// Only in a scene named "winscene", where mission complete's level steps run.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class MilestoneGate : public ScriptOf<MilestoneGate> {
 public:
  static constexpr std::string_view kClass = "MilestoneGate";

  ObjRef milestones;  // carries achievementcontroller; inactive as built

  void onCreate() override;
};

}  // namespace sniper
