// Internal to the physics implementation (PhysicsWorld, Collider,
// RigidBody): the Bullet objects behind each component and conversions
// between our maths types and Bullet's. Scripts never include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace sniper {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) {
  return Vec3(float(v.x()), float(v.y()), float(v.z()));
}
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) {
  return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

struct ColliderBullet {
  std::unique_ptr<btCollisionShape> shape;
  // Placement of the shape in its object's frame (the scaled centre).
  btTransform offset = btTransform::getIdentity();
  // The collision object when no rigid body carries the shape.
  std::unique_ptr<btCollisionObject> staticObject;
  bool staticAdded = false;
  // The object's pose version when the static object was last synced.
  std::uint32_t syncedPose = ~std::uint32_t{0};
};

struct RigidBodyBullet {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> emptyShape;  // a body without a collider
  btTransform offset = btTransform::getIdentity();  // body frame in the object's frame
  std::uint32_t syncedPose = ~std::uint32_t{0};     // as ColliderBullet::syncedPose
  // A kinematic body placed anew since the last step (a new body counts).
  bool movedSinceStep = true;
};

}  // namespace sniper
