// Colliders: a box, sphere or capsule shape on an object, offset by a local
// centre and scaled by the object's scale, optionally a trigger volume.
// The collider's layer is its object's layer, read at every query. Without a
// RigidBody on the same object a collider is static: it follows its object's
// transform (synced before each physics step and before the first query of a
// frame) but is never pushed. Owned by its object; registers itself with the
// engine's PhysicsWorld while enabled and active, so deactivating or
// destroying the object removes it from the simulation.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

// Bullet's objects of one collider, kept out of this header.
struct ColliderBullet;
struct ColliderBulletDeleter {
  void operator()(ColliderBullet* p) const;
};

class PhysicsWorld;
class RigidBody;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  Collider() = default;
  ~Collider() override;

  ColliderShape shape() const { return shape_; }
  // Local offset of the shape from the object's origin (in object units).
  const Vec3& center() const { return center_; }
  // Box: full extents. Sphere: radius in x. Capsule: radius in x, total
  // height (end to end, caps included) in y, along the object's local Y.
  const Vec3& size() const { return size_; }
  bool isTrigger() const { return trigger_; }

  // Changing shape or trigger flag rebuilds the collider in the world.
  void setBox(const Vec3& size, const Vec3& center = Vec3(0.f));
  void setSphere(float radius, const Vec3& center = Vec3(0.f));
  void setCapsule(float radius, float height, const Vec3& center = Vec3(0.f));
  void setTrigger(bool trigger);

  // The rigid body this collider moves with, if any (same object).
  RigidBody* attachedBody() const;
  // Order in which colliders joined the world; queries list in this order.
  std::uint64_t registrationSeq() const { return seq_; }

  void onEnable() override;
  void onDisable() override;

 protected:
  ColliderShape shape_ = ColliderShape::Box;
  Vec3 center_{0.f};
  Vec3 size_{1.f};
  bool trigger_ = false;

 private:
  friend class PhysicsWorld;
  void changed();
  // Shapes, and the static collision object when no rigid body owns it.
  std::unique_ptr<ColliderBullet, ColliderBulletDeleter> bt_;
  std::uint64_t seq_ = 0;
  bool registered_ = false;
};

// Shape-typed colliders, so scene scripts can name "a box collider".
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vec3& size = Vec3(1.f), const Vec3& center = Vec3(0.f)) {
    shape_ = ColliderShape::Box;
    size_ = size;
    center_ = center;
  }
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0.f)) {
    shape_ = ColliderShape::Sphere;
    size_ = Vec3(radius);
    center_ = center;
  }
};

class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.f,
                           const Vec3& center = Vec3(0.f)) {
    shape_ = ColliderShape::Capsule;
    size_ = Vec3(radius, height, radius);
    center_ = center;
  }
};

}  // namespace sniper
