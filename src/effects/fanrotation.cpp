// Per-frame half-degree yaw.
#include "effects/fanrotation.h"

#include "platform/core/GameObject.h"

namespace sniper {

void fanrotation::onFrame() { object().rotateLocal({0.f, 0.5f, 0.f}); }

}  // namespace sniper
