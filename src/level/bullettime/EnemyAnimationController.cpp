// EnemyAnimationController: finds its animator and switches it off on a hit.
#include "level/bullettime/EnemyAnimationController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sniper {

void EnemyAnimationController::onCreate() { animator = object().get<Animator>(); }

void EnemyAnimationController::DisableAnimator() {
  if (Animator* a = animator.get()) a->setEnabled(false);
}

}  // namespace sniper
