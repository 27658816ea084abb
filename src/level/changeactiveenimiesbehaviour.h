// changeactiveenimiesbehaviour: calms the enemies while its object is
// active (no damage, wide scatter) and restores them when it is hidden. Its
// object is the behaviour changer the level controller shows while the
// player crouches behind cover, and the power offer shows for 12 seconds.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace sniper {

class NpcAttack;

class changeactiveenimiesbehaviour : public ScriptOf<changeactiveenimiesbehaviour> {
 public:
  static constexpr std::string_view kClass = "changeactiveenimiesbehaviour";

  static constexpr float kCalmInaccuracy = 5.f;
  static constexpr float kAlertInaccuracy = 0.2f;

  // The damage remembered at the last calm: one value, that of the last
  // enemy visited, handed to every enemy at the restore.
  float enemyvalue = 0.f;
  std::vector<Ref<NpcAttack>> Enimies;

  void onEnable() override;
  void onDisable() override;

 private:
  void collect();
};

}  // namespace sniper
