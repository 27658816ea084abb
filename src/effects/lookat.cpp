// Per-frame turn towards the target.
#include "effects/lookat.h"

#include "platform/core/World.h"

namespace sniper {

void lookat::onFrame() {
  if (GameObject* t = target.get()) object().lookAt(t->position(), kUp);
}

}  // namespace sniper
