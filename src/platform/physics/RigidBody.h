// Rigid bodies: mass, a kinematic flag, gravity, an interpolation flag,
// impulses, continuous forces and velocities, on Bullet. A body uses the
// first Collider on its own object as its shape (none: it collides with
// nothing). Kinematic bodies follow their object's transform; simulated
// bodies write their pose back to the object after each physics step (a
// script that moves a simulated body's object teleports it). Switching the
// kinematic flag off turns the body into a simulated one at once, so an
// impulse right after it takes effect. Owned by its object; in the world
// while enabled and active.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

struct RigidBodyBullet;
struct RigidBodyBulletDeleter {
  void operator()(RigidBodyBullet* p) const;
};

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
 public:
  explicit RigidBody(float mass = 1.f, bool kinematic = false) : mass_(mass), kinematic_(kinematic) {}
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return gravity_; }
  void setUseGravity(bool on);
  // Physics never turns a body with this set (a walking player's capsule
  // stays upright); its object may still be turned by a script.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  // Simulated bodies with this flag are drawn between their last two
  // physics poses (set in the late frame step), so they move smoothly when
  // the frame rate and the 50 Hz physics step differ.
  bool interpolate = false;
  float linearDamping = 0.05f;
  float angularDamping = 0.1f;
  // Bodies sharing a non-zero group never collide with each other (the
  // parts of one ragdoll).
  int selfCollisionGroup = 0;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(const Vec3& w);
  // Immediate change of momentum (ignored by kinematic bodies).
  void addImpulse(const Vec3& impulse);
  void addImpulseAtPoint(const Vec3& impulse, const Vec3& worldPoint);
  // Force applied over the next physics step (call every step to keep
  // pushing); ignored by kinematic bodies.
  void addForce(const Vec3& force);
  bool isSleeping() const;
  void wakeUp();

  bool inWorld() const { return added_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  float mass_;
  bool kinematic_;
  bool gravity_ = true;
  bool freezeRotation_ = false;
  std::unique_ptr<RigidBodyBullet, RigidBodyBulletDeleter> bt_;
  Collider* shapeFrom_ = nullptr;  // the collider whose shape the body uses
  bool added_ = false;
  bool registered_ = false;
  // Pose last written to the object (to tell script moves from our own).
  Vec3 writtenPos_{0.f};
  Quat writtenRot_{1.f, 0.f, 0.f, 0.f};
  // The last two step poses of the object, for interpolation.
  Vec3 prevPos_{0.f}, currPos_{0.f};
  Quat prevRot_{1.f, 0.f, 0.f, 0.f}, currRot_{1.f, 0.f, 0.f, 0.f};
  bool hasPoses_ = false;
};

}  // namespace sniper
