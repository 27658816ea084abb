// The two draining offer bars.
#include "level/healthbarslider.h"

#include "platform/core/Engine.h"
#include "state/Keys.h"

namespace sniper {

// Both bars lose a fixed amount of fill per frame and end on a cross click or when the fill runs
// out. The drain ignores the clock, so a full bar lasts about 200 frames even while time is
// stopped.
void healthbarslider::OnCrossclick() {
  world().setTimeScale(1.0);
  object().setActive(false);
}

void healthbarslider::onFrame() {
  Image* bar = barimg.get();
  if (!bar) return;
  bar->fillAmount -= 0.005f;
  if (bar->fillAmount <= kBarEmpty) {
    world().setTimeScale(1.0);
    object().setActive(false);
  }
}

void barslider::OnCrossclick() { world().loadScene(scenes::failscene); }

void barslider::onFrame() {
  Image* bar = barimg.get();
  if (!bar) return;
  bar->fillAmount -= 0.005f;
  if (bar->fillAmount <= kBarEmpty) {
    world().setTimeScale(1.0);
    world().loadScene(scenes::failscene);
  }
}

}  // namespace sniper
