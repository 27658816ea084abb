// One-time snap to the player's position.
#include "level/transformtoplayerposition.h"

#include "level/InputControl.h"
#include "platform/core/World.h"

namespace sniper {

void transformtoplayerposition::onStart() {
  if (InputControl* input = world().findFirst<InputControl>())
    object().setPosition(input->object().position());
}

}  // namespace sniper
