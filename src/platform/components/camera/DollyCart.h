// A dolly cart: carries its object (and a virtual camera on it or below it)
// along a smooth path at a speed in position units per second of game time.
// Owned by its object; moved in the CameraRig's late step while enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/components/camera/CameraPath.h"

namespace sniper {

class SmoothPath;

// It slows and stops with the global time scale; at the end of an open path
// it stays, on a looped one it goes round. The cart faces along the path.
class DollyCart : public Component {
 public:
  Ref<SmoothPath> path;
  float speed = 0.f;     // position units per second of game time
  float position = 0.f;  // in `units`
  PathUnits units = PathUnits::Distance;

  // Moves the position on by speed x `gameSeconds` and places the object.
  // Without a path nothing moves.
  void advance(double gameSeconds);
  // Puts the object on the path at the current position.
  void place();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace sniper
