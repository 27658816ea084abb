// RagdollController: the enemy's body parts as one ragdoll. While the enemy
// is animated every part is kinematic without interpolation; enabling the
// ragdoll makes them all simulated and smoothed between physics steps.
// Space (key 32) ragdolls every enemy at once: a development aid that a
// phone never triggers. On the enemy's top object.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/RigidBody.h"

namespace sniper {

class RagdollController : public ScriptOf<RagdollController> {
 public:
  static constexpr std::string_view kClass = "RagdollController";
  static void describe(Operations<RagdollController>& ops) {
    ops("EnableRagdoll", &RagdollController::EnableRagdoll);
    ops("DisableRagdoll", &RagdollController::DisableRagdoll);
    ops("DebugRagdoll", &RagdollController::DebugRagdoll);
  }

  static constexpr int kDebugKey = 32;

  // The rigid bodies of this object and its active descendants, depth
  // first; gathered on first use and never refreshed after.
  const std::vector<Ref<RigidBody>>& rigidbodies();

  void EnableRagdoll();
  void DisableRagdoll();
  // EnableRagdoll when key 32 went down this frame.
  void DebugRagdoll();

  void onCreate() override;
  void onFrame() override;

 private:
  std::vector<Ref<RigidBody>> _rigidbodies;
  bool gathered_ = false;
};

}  // namespace sniper
