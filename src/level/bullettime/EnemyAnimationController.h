// EnemyAnimationController: the enemy's handle on its own animation
// component, so a hit can freeze the pose. On the enemy's top object.
#pragma once

#include "platform/core/Animation.h"
#include "platform/core/Component.h"

namespace sniper {

class EnemyAnimationController : public ScriptOf<EnemyAnimationController> {
 public:
  static constexpr std::string_view kClass = "EnemyAnimationController";
  static void describe(Operations<EnemyAnimationController>& ops) {
    ops("DisableAnimator", &EnemyAnimationController::DisableAnimator);
  }

  // The animator on the same object, found when the script is created.
  Ref<Animator> animator;

  // Switches the animator off: the current pose freezes.
  void DisableAnimator();

  void onCreate() override;
};

}  // namespace sniper
