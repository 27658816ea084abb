// Story panel and the timed return to the main menu.
#include "menus/storyenable.h"

#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"

namespace sniper {

void storyenable::onStart() {
  setShown(entry(stories, 0), true);
  invoke("loadscene", kShowSeconds);
  world().setTimeScale(1.0);
}

void storyenable::loadscene() { world().loadScene(scenes::mainmenu); }

}  // namespace sniper
