// Power countdown label and the hand-back to the level controller.
#include "level/powerlockedtimer.h"

#include <cmath>

#include "level/GamePlay.h"
#include "platform/core/Engine.h"

namespace sniper {

void powerlockedtimer::onFrame() {
  value -= static_cast<float>(world().clock().delta);
  // Rounded with halves to the even neighbour, as the label always showed.
  if (Text* t = timer.get()) t->text = std::to_string(static_cast<long>(std::nearbyint(value)));
  if (value < 1.f) {
    object().setActive(false);
    if (GamePlay* g = world().findFirst<GamePlay>()) g->enimiesbahviourcheck = false;
  }
}

}  // namespace sniper
