// The gun shop's five rifles as the game's author set them up: name, price,
// colour, and the scope each one carries (its widest zoomed view, its
// highest magnification) and how much the aim drifts with it. The shop
// shows and sells them from here, the player rig arms them from here, and
// the visibility check of the missions reads the same numbers.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "state/Keys.h"

namespace sniper {

struct RifleData {
  const char* name;
  std::int32_t price;
  Color colour;
  float zoomFov;           // degrees: the scope's widest (lowest) step
  float maxMagnification;  // times the unzoomed view: its narrowest step
  float sway;              // degrees the aim drifts at most, standing, rested
};

inline constexpr int kRifleCount = keys::gunCount;
// In shop order, cheapest first; the rig's weapons 15..19.
extern const RifleData kRifles[kRifleCount];

}  // namespace sniper
