// Per-frame spin about the local Z axis.
#include "effects/RotatingUI.h"

#include "platform/core/GameObject.h"

namespace sniper {

void RotatingUI::onFrame() { object().rotateLocal({0.f, 0.f, rotationSpeed}); }

}  // namespace sniper
