// The timed hand-over to the main menu.
#include "menus/mysceneloader.h"

#include "platform/core/World.h"
#include "state/Keys.h"

namespace sniper {

void mysceneloader::myfunction() { world().loadScene(scenes::mainmenu); }

}  // namespace sniper
