// Per-frame half-degree yaw.
#include "effects/fanrotation.h"

#include "platform/core/GameObject.h"

namespace sniper {

void fanrotation::onFrame() {
  // The same half-degree turn every frame: worked out once.
  static const Quat kStep = eulerToQuat({0.f, 0.5f, 0.f});
  GameObject& o = object();
  o.setLocalRotation(glm::normalize(o.localRotation() * kStep));
}

}  // namespace sniper
