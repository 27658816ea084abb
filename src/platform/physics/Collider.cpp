// Collider component: shape settings and joining / leaving the physics world
// with its object. The Bullet side is built by PhysicsWorld.
#include "platform/physics/Collider.h"

#include "platform/physics/BulletObjects.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sniper {

// Defined here because the delete needs the complete ColliderBullet, which the header only
// declares.
void ColliderBulletDeleter::operator()(ColliderBullet* p) const { delete p; }

Collider::~Collider() = default;

void Collider::setBox(const Vec3& size, const Vec3& center) {
  shape_ = ColliderShape::Box;
  size_ = size;
  center_ = center;
  changed();
}

void Collider::setSphere(float radius, const Vec3& center) {
  shape_ = ColliderShape::Sphere;
  size_ = Vec3(radius);
  center_ = center;
  changed();
}

void Collider::setCapsule(float radius, float height, const Vec3& center) {
  shape_ = ColliderShape::Capsule;
  size_ = Vec3(radius, height, radius);
  center_ = center;
  changed();
}

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  changed();
}

void Collider::changed() {
  // An unregistered collider has nothing to rebuild: joining the world makes the shape from the
  // settings of that moment.
  if (!registered_) return;
  if (auto* physics = engine().findService<PhysicsWorld>()) physics->rebuild(object(), this);
}

// Only the collider the body took its shape from counts as attached. A second collider on the same
// object gets null, since it stands in the world as a static object.
RigidBody* Collider::attachedBody() const {
  RigidBody* body = object().get<RigidBody>();
  return body && body->shapeFrom_ == this ? body : nullptr;
}

void Collider::onEnable() { engine().service<PhysicsWorld>().registerCollider(*this); }

void Collider::onDisable() {
  // The world may already be gone at shutdown, so it is looked up with a null check.
  if (auto* physics = engine().findService<PhysicsWorld>()) physics->unregisterCollider(*this);
}

}  // namespace sniper
