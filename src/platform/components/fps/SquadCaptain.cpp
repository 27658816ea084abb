// A squad captain: leads its members and shares its alert with them.
#include "platform/components/fps/SquadCaptain.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/SquadMember.h"

namespace sniper {

// Links each member to this captain at the start, then watches the captain's own EnemyAI every
// frame until it is alerted or attacking. At that moment it raises the members' ranges, once.
void SquadCaptain::onStart() {
  if (!members) return;
  for (const Ref<SquadMember>& m : *members)
    if (SquadMember* member = m.get()) member->captain = this;
}

void SquadCaptain::onFrame() {
  if (alerted_ || !members) return;
  EnemyAI* ai = object().get<EnemyAI>();
  if (!ai || (ai->state() != EnemyAI::State::Alerted && ai->state() != EnemyAI::State::Attacking))
    return;
  // Latched for good, so the ranges are shared a single time.
  alerted_ = true;
  for (const Ref<SquadMember>& m : *members) {
    SquadMember* member = m.get();
    EnemyAI* other = member ? member->object().get<EnemyAI>() : nullptr;
    if (!other) continue;
    // Ranges only grow: a member's 30 beside the captain's 50 becomes 50, while 60 stays 60.
    other->shootingRange = std::max(other->shootingRange, ai->shootingRange);
    other->attackRange = std::max(other->attackRange, ai->attackRange);
    other->hearingRange = std::max(other->hearingRange, ai->hearingRange);
  }
}

}  // namespace sniper
