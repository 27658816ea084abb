// EnemyController: how an enemy of the shooting range takes a hit. On the
// enemy's top object (the same as or above every collider of its body),
// with an EnemyAnimationController and a RagdollController beside it.
// A hit freezes the animation, turns the body into a ragdoll and throws the
// part that was hit; a bullet on its way only freezes the pose.
#pragma once

#include "level/bullettime/EnemyAnimationController.h"
#include "level/bullettime/RagdollController.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class RigidBody;

class EnemyController : public ScriptOf<EnemyController> {
 public:
  static constexpr std::string_view kClass = "EnemyController";
  static void describe(Operations<EnemyController>& ops) {
    ops("StopAnimation", &EnemyController::StopAnimation);
  }

  // Size of the push on the part that was hit, along the shot.
  static constexpr float kShotImpulse = 100.f;

  // Found on the same object when the script is created.
  Ref<EnemyAnimationController> animationController;
  Ref<RagdollController> ragdollController;

  // The hit: freeze, ragdoll, and an impulse of 100 along the normalised
  // `shootDirection` on `shotRB` when there is one.
  void OnEnemyShot(const Vec3& shootDirection, RigidBody* shotRB);
  // Freezes the pose while a bullet is on its way.
  void StopAnimation();

  void onCreate() override;
};

}  // namespace sniper
