// EdgeClimbTriggerActivate: a trigger volume that switches on another
// trigger when anything enters it. It never switches it off again.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/core/Component.h"

namespace sniper {

class EdgeClimbTriggerActivate : public ScriptOf<EdgeClimbTriggerActivate> {
 public:
  static constexpr std::string_view kClass = "EdgeClimbTriggerActivate";
  Ref<BoxCollider> triggerToActivate;
  void onTriggerEntered(GameObject& other) override;
};

}  // namespace sniper
