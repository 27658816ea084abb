// The game's input bindings: what the window's keys, mouse and on-screen
// controls mean in the missions (the names InputControl reads, the
// operations of the mission's buttons) and in the shooting range (the names
// its scoped rifle rig reads beside the mouse and keys). The program hands
// both sets to the window.
#pragma once

#include <vector>

#include "platform/input/InputBindings.h"

namespace sniper {

InputBindings gameInputBindings();
InputBindings rangeInputBindings();
// Every set, the missions' first.
std::vector<InputBindings> inputBindingSets();

}  // namespace sniper
