// Calm and restore of the enemies' guns.
#include "level/changeactiveenimiesbehaviour.h"

#include "platform/core/World.h"
#include "platform/components/fps/NpcAttack.h"

namespace sniper {

// Overwrites the enemies' damage and inaccuracy on enabling, and writes them again on disabling.
// Each pass rebuilds the list first, so the restore also reaches enemies that appeared after the
// calm.
void changeactiveenimiesbehaviour::collect() {
  Enimies.clear();
  for (NpcAttack* attack : world().findAll<NpcAttack>()) Enimies.emplace_back(attack);
}

void changeactiveenimiesbehaviour::onEnable() {
  collect();
  for (auto& ref : Enimies) {
    NpcAttack* attack = ref.get();
    enemyvalue = attack->damage;
    attack->damage = 0.f;
    attack->inaccuracy = kCalmInaccuracy;
  }
}

void changeactiveenimiesbehaviour::onDisable() {
  collect();
  for (auto& ref : Enimies) {
    NpcAttack* attack = ref.get();
    attack->damage = enemyvalue;
    // Inaccuracy returns to a fixed constant, not to a remembered value.
    attack->inaccuracy = kAlertInaccuracy;
  }
}

}  // namespace sniper
