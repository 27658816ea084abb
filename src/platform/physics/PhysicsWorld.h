// The physics world: an Engine service and frame-loop System on Bullet
// (engine.service<PhysicsWorld>()). It owns the Bullet world, steps it in
// the frame loop's fixed 0.02 s physics step, keeps colliders and bodies in
// step with their objects, answers ray casts, box sweeps and box overlaps
// with layer masks, and joins bodies with ragdoll joints.
// Trigger volumes: overlaps that start during a step (a trigger and another
// collider, at least one of them on a rigid body) are collected during the
// step and delivered after it to onTriggerEntered(other) of the enabled
// scripts on both objects; no game code runs inside Bullet's callbacks.
// Query results point at live components; use them within the frame.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/core/System.h"

namespace sniper {

class Collider;
class Engine;
class GameObject;
class RigidBody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  GameObject* object() const;        // the collider's object
  RigidBody* rigidBody() const;      // the body the collider moves with, if any
};

// Whether a query reports trigger colliders.
enum class TriggerQuery { UseGlobal, Ignore, Collide };

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

using JointId = std::uint32_t;

// Limits of a ragdoll joint, in degrees.
struct JointLimits {
  float swing = 45.f;  // cone half-angle around the bone
  float twist = 30.f;  // rotation about the bone
};

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Settings --------------------------------------------------------------
  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);
  // Do queries report trigger colliders (TriggerQuery::UseGlobal)? Default yes.
  bool queriesHitTriggers = true;
  // Sync every collider with its object before every query instead of once
  // per frame (tests that move things and query in the same frame).
  bool autoSyncTransforms = false;
  // Brings every static and kinematic collider to its object's placement now.
  void syncTransforms();

  // --- Queries -----------------------------------------------------------------
  // Closest hit along a ray. A ray that starts inside a collider does not
  // report that collider. Unlimited distance is clamped to 100 km.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = kUnlimited, LayerMask mask = layers::DefaultQuery,
               TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Closest hit of a box (half extents, orientation) moved along a
  // direction. Colliders the box already overlaps where it starts are not
  // reported.
  bool boxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
               RaycastHit& hit, const Quat& orientation = Quat(1.f, 0.f, 0.f, 0.f),
               float maxDistance = kUnlimited, LayerMask mask = layers::DefaultQuery,
               TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Colliders overlapping a box, each once, in the order they joined the
  // world. Clears `out` first; returns the count.
  int overlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& out,
                 const Quat& orientation = Quat(1.f, 0.f, 0.f, 0.f),
                 LayerMask mask = layers::DefaultQuery,
                 TriggerQuery triggers = TriggerQuery::UseGlobal);

  // --- Joints ------------------------------------------------------------------
  // A cone-twist joint between two bodies at a world point; `bone` is the
  // child's direction from the pivot (its twist axis). The joint lives while
  // both bodies are in the world and simulated, and goes with either body.
  JointId addJoint(RigidBody& parent, RigidBody& child, const Vec3& worldPivot,
                   const Vec3& bone, JointLimits limits = {});
  void removeJoint(JointId id);
  std::size_t jointCount() const;

  // --- Inspection ----------------------------------------------------------------
  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  std::uint64_t stepCount() const { return steps_; }

  // --- Frame loop ------------------------------------------------------------------
  int order() const override { return 0; }
  void physicsStep(double dt) override;
  void lateFrame() override;

  // Called by Collider and RigidBody as they come and go; not for scripts.
  void registerCollider(Collider& c);
  void unregisterCollider(Collider& c);
  void registerBody(RigidBody& b);
  void unregisterBody(RigidBody& b);
  // Rebuilds the Bullet objects of one scene object after a change;
  // `reshape` is a collider whose shape must be made anew.
  void rebuild(GameObject& object, Collider* reshape = nullptr);

 private:
  struct Impl;
  // The steps of rebuild(): the object's Bullet objects taken out, a
  // collider's shape made for the object's scale, a collider standing as a
  // static collision object, the body made anew on its shape, and joints
  // whose two bodies are back in the world connected again.
  void takeOut(GameObject& object, const std::vector<Collider*>& own, Collider* reshape);
  static void makeShape(Collider& c, const Vec3& scale);
  void addStatic(Collider& c, const Vec3& pos, const Quat& rot);
  void addBody(RigidBody& body, Collider* bodyShape, const Vec3& pos, const Quat& rot);
  void connectJoints();
  void syncIfStale();
  void syncCollider(Collider& c);
  void syncBodyFromObject(RigidBody& b, bool teleportSimulated);
  void writeBack(RigidBody& b);
  void detectTriggers();

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0.f, -9.81f, 0.f};
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> triggers_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t steps_ = 0;
  std::uint64_t syncedFrame_ = ~std::uint64_t{0};
};

}  // namespace sniper
