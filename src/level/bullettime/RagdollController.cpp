// RagdollController: kinematic parts while animated, simulated parts after.
#include "level/bullettime/RagdollController.h"

#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"

namespace sniper {

// Switches the body parts between animated and simulated from one shared list. Creation disables
// the ragdoll, which also fills that list, so bodies attached below the object later are not
// switched. Both switches skip references that no longer resolve.
const std::vector<Ref<RigidBody>>& RagdollController::rigidbodies() {
  if (!gathered_) {
    // A separate flag, not an emptiness test, keeps an object without bodies from being searched
    // again.
    gathered_ = true;
    for (RigidBody* rb : object().getAllInChildren<RigidBody>()) _rigidbodies.emplace_back(rb);
  }
  return _rigidbodies;
}

void RagdollController::onCreate() { DisableRagdoll(); }

void RagdollController::onFrame() { DebugRagdoll(); }

void RagdollController::DebugRagdoll() {
  if (engine().service<PointerInput>().keyWentDown(kDebugKey)) EnableRagdoll();
}

void RagdollController::DisableRagdoll() {
  for (const Ref<RigidBody>& ref : rigidbodies())
    if (RigidBody* rb = ref.get()) {
      rb->setKinematic(true);
      rb->interpolate = false;
    }
}

void RagdollController::EnableRagdoll() {
  for (const Ref<RigidBody>& ref : rigidbodies())
    if (RigidBody* rb = ref.get()) {
      rb->setKinematic(false);
      rb->interpolate = true;
    }
}

}  // namespace sniper
