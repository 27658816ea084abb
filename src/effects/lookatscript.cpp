// Turn towards the target at start and every frame.
#include "effects/lookatscript.h"

#include "platform/core/World.h"

namespace sniper {

void lookatscript::onStart() { face(); }
void lookatscript::onFrame() { face(); }

void lookatscript::face() {
  if (GameObject* t = target.get()) object().lookAt(t->position(), kUp);
}

}  // namespace sniper
