// Per-frame -500 degree roll.
#include "effects/rotation.h"

#include "platform/core/GameObject.h"

namespace sniper {

void rotation::onFrame() { object().rotateLocal({0.f, 0.f, -500.f}); }

}  // namespace sniper
