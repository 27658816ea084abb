// A projectile lodged in a body: a child of a body part with a kinematic
// body and a trigger collider, on the ignore-raycast layer. The corpse
// remover releases it before the body goes: it is detached, becomes a
// simulated body with a solid collider, is tagged "Usable" and falls.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class StuckProjectile : public ScriptOf<StuckProjectile> {
 public:
  static constexpr std::string_view kClass = "StuckProjectile";
  bool falling = false;
  // Detaches, un-kinematics, un-triggers, tags "Usable", sets falling.
  void release();
};

}  // namespace sniper
