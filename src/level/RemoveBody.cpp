// Corpse remover: kill count, per-kill coins and removal of the body.
#include "level/RemoveBody.h"

#include "level/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/components/fps/StuckProjectile.h"
#include "rewards/ProgressAchievementHandle.h"
#include "state/SavedState.h"

namespace sniper {

void RemoveBody::onStart() {
  if (GameObject* popup = Killcoincollected.get()) popup->setActive(true);
  invoke("disablecam", 0.5);
  g = world().findFirst<GamePlay>();
  if (GamePlay* level = g.get()) ++level->killenimiesvalue;
  ProgressAchievementHandle::Report(engine(), achievementevents::kill);
  startTime_ = world().clock().time;
}

void RemoveBody::disablecam() {
  SavedState(engine().store()).addCollectedcoins(kCoinsPerKill);
  paid_ = true;
  if (GameObject* popup = Killcoincollected.get()) popup->setActive(false);
}

void RemoveBody::onPhysicsStep() {
  // The payment is a delayed call of this script and dies with the body, so
  // a stay shorter than the payment delay waits for the coins first.
  if (!paid_ || world().clock().time <= startTime_ + bodyStayTime) return;
  if (GameObject* item = pickup.get()) item->setParent(nullptr, true);
  releaseStuckProjectiles();
  world().destroyNow(object());
}

void RemoveBody::releaseStuckProjectiles() {
  for (StuckProjectile* p : object().getAllInChildren<StuckProjectile>(true)) p->release();
}

}  // namespace sniper
