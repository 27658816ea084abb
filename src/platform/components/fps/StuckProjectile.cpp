// A projectile lodged in a body, and its release when the body goes.
#include "platform/components/fps/StuckProjectile.h"

#include "platform/physics/Physics.h"
#include "platform/core/World.h"

namespace sniper {

void StuckProjectile::release() {
  GameObject& o = object();
  o.setParent(nullptr, true);
  if (auto* body = o.get<RigidBody>()) body->setKinematic(false);
  if (auto* collider = o.get<Collider>()) collider->setTrigger(false);
  o.setTag("Usable");
  falling = true;
}

}  // namespace sniper
