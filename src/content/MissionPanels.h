// The mission scene's countdown and its shortage offers, as the game's
// author set them up: the timer label with the time-up panel (a video for
// one more minute, a draining bar into the fail scene), the low-health power
// offer, the critical-health video offer, the mission-failed panel, the
// no-video notice and the out-of-ammunition refill. The health checker sits
// beside the level controller on its object.
#pragma once

namespace sniper {

class GameObject;
class GamePlay;
class World;

void addTimerAndOffers(World& world, GameObject& canvas, GamePlay& gameplay);

}  // namespace sniper
