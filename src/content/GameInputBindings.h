// The game's input bindings: what the window's keys, mouse and on-screen
// controls mean in the missions (the names InputControl reads, the
// operations of the mission's buttons). The program hands them to the
// window.
#pragma once

#include "platform/input/InputBindings.h"

namespace sniper {

InputBindings gameInputBindings();

}  // namespace sniper
