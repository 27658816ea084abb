// First-wins registration of the keep-alive object.
#include "menus/donotdestroyonload.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"

namespace sniper {

donotdestroyonload* donotdestroyonload::d(const Engine& engine) {
  return SingleInstance<donotdestroyonload>::of(engine);
}

void donotdestroyonload::onCreate() {
  auto& slot = engine().service<SingleInstance<donotdestroyonload>>();
  if (!slot.get()) {
    slot.set(this);
    object().keepAcrossLoads();
    return;
  }
  if (slot.get() == this) return;
  engine().log().info("Occur");
  // At once, so the copy's children (a second music player) never start.
  world().destroyNow(object());
}

}  // namespace sniper
