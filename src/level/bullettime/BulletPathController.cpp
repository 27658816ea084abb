// BulletPathController: the box sweep along the bullet's flight.
#include "level/bullettime/BulletPathController.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace sniper {

bool BulletPathController::CheckIfPathISClear(GameObject& target, float distance,
                                              const Quat& orientation) {
  BoxCollider& box = *boxCollider;
  // The box is authored relative to the bullet: its centre goes through
  // the bullet's whole transform, its size is not scaled.
  const Vec3 center = target.transformPoint(box.center());
  const Vec3 halfExtents = box.size() * 0.5f;
  RaycastHit hit;
  if (engine().service<PhysicsWorld>().boxCast(center, halfExtents, target.forward(), hit,
                                               orientation, distance, ~mask,
                                               TriggerQuery::UseGlobal)) {
    engine().log().error(hit.object()->name());
    return false;
  }
  return true;
}

}  // namespace sniper
