// Rules of the mission scene that depend only on numbers: which of the 30
// missions a saved current level plays, which environment band (scenery,
// sky, ambient colour) a level uses, and which character model a saved
// character index shows. Shared by the level controller and the scripts
// that read the current level beside it.
#pragma once

#include <optional>

#include "state/Keys.h"

namespace sniper {


// The mission a saved current level plays. Winning mission 30 unlocks "31"
// and the newest-mission button can hand that on; there is no mission 31, so
// it replays mission 30, the last one. Anything below 1 plays mission 1.
int missionLevel(int savedLevel);

struct EnvironmentBand {
  int environment;  // entry of the environment sets and of the skies
  int ambient;      // entry of the ambient colours
};

// Levels up to 10: 0 (colour 0); 11-15: 1 (colour 1); 16-20: 2 (colour 0);
// 21-30: 3 (colour 0); above 30 no band.
std::optional<EnvironmentBand> environmentBand(int level);

// The character model to show: the saved index when it names one of the
// `count` models, else the first (the one every player owns).
int characterIndex(int savedIndex, int count = keys::characterCount);

}  // namespace sniper
