// Bullet: straight flight, spin of the visible child, arrival at the target.
#include "level/bullettime/Bullet.h"

#include "level/bullettime/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/core/World.h"

namespace sniper {

void Bullet::Launch(float force, ObjRef hit, const Vec3& point) {
  direction = normalizedOrZero(point - object().position());
  isEnemyShot = false;
  hitTransform = hit;
  shootingForce = force;
  hitPoint = point;
}

void Bullet::onFrame() {
  const float dt = static_cast<float>(world().clock().delta);
  const Vec3 from = object().position();
  object().translate(direction * shootingForce * dt);
  if (GameObject* visual = visualTransform.get())
    visual->rotateLocal(Vec3(0.f, 0.f, kSpinDegreesPerSecond * dt));

  // Swept over this frame's step, so a fast bullet or a long frame cannot
  // carry it past the window between two frames. The distance is a float;
  // the window is the double 0.1, so a float distance of exactly 0.1f (a
  // hair above it) is still outside.
  const float d = distanceToSegment(hitPoint, from, object().position());
  if (static_cast<double>(d) > kArrivalDistance || isEnemyShot) return;
  GameObject* hit = hitTransform.get();
  if (!hit) return;
  if (EnemyController* enemy = hit->getInParent<EnemyController>()) ShootEnemy(*enemy);
}

void Bullet::ShootEnemy(EnemyController& enemy) {
  isEnemyShot = true;
  GameObject* hit = hitTransform.get();
  RigidBody* shotRB = hit ? hit->get<RigidBody>() : nullptr;
  // The bullet's own forward: the muzzle's direction when it was fired
  // (only the visible child spins).
  enemy.OnEnemyShot(object().forward(), shotRB);
}

}  // namespace sniper
