// EnemyController: the enemy's reaction to a shot.
#include "level/bullettime/EnemyController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/core/World.h"

namespace sniper {

void EnemyController::onCreate() {
  animationController = object().get<EnemyAnimationController>();
  ragdollController = object().get<RagdollController>();
}

void EnemyController::OnEnemyShot(const Vec3& shootDirection, RigidBody* shotRB) {
  animationController->DisableAnimator();
  ragdollController->EnableRagdoll();
  // The part became simulated just above, so the impulse takes effect now.
  if (shotRB) shotRB->addImpulse(normalizedOrZero(shootDirection) * kShotImpulse);
}

void EnemyController::StopAnimation() { animationController->DisableAnimator(); }

}  // namespace sniper
