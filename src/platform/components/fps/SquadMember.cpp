// A squad member keeps to its place in the captain's formation.
#include "platform/components/fps/SquadMember.h"

#include "platform/core/World.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/NavAgent.h"
#include "platform/components/fps/SquadCaptain.h"

namespace sniper {

// Sends the member toward its formation place at timed intervals, and leaves it alone once its
// EnemyAI is past idle or patrol. The timer moves on before the other checks, so a failed check
// also waits a full interval.
void SquadMember::onFrame() {
  const double now = world().clock().time;
  if (now < nextFollow_) return;
  nextFollow_ = now + followInterval;
  SquadCaptain* lead = captain.get();
  NavAgent* nav = object().get<NavAgent>();
  if (!lead || !nav || !nav->isActiveAndEnabled()) return;
  if (auto* ai = object().get<EnemyAI>();
      ai && ai->state() != EnemyAI::State::Idle && ai->state() != EnemyAI::State::Patrol)
    return;
  const GameObject& c = lead->object();
  const Vec3 place = c.position() + c.rotation() * formationOffset;
  Vec3 gap = place - object().position();
  // Height is ignored, so uneven ground alone never triggers a new walk.
  gap.y = 0.f;
  if (glm::length(gap) > 0.5f) nav->setDestination(place);
}

}  // namespace sniper
