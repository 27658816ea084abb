// EnemyPathController: the box overlap around the hit enemy.
#include "level/bullettime/EnemyPathController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace sniper {

bool EnemyPathController::CheckIfPathISClear(GameObject& target, float /*distance*/,
                                             const Quat& orientation) {
  BoxCollider& box = *boxCollider;
  // A plain world-space offset: the target's rotation and scale do not move it.
  const Vec3 center = target.position() + box.center();
  const Vec3 halfExtents = box.size() * 0.5f;
  std::vector<Collider*> found;
  engine().service<PhysicsWorld>().overlapBox(center, halfExtents, found, orientation,
                                              layers::All, TriggerQuery::UseGlobal);
  for (Collider* c : found) {
    const auto layer = static_cast<LayerMask>(c->object().layer());
    if (std::find(excludedMasks.begin(), excludedMasks.end(), layer) == excludedMasks.end())
      continue;
    engine().log().info(c->object().name());
    engine().log().error("not free");
    return false;
  }
  return true;
}

}  // namespace sniper
