// BulletPathController: a candidate track laid around the flying bullet.
// Its probe sweeps the author's box, placed by the bullet's transform, along
// the bullet's forward for the shot's distance against every layer except
// those in `mask`; anything met blocks the track and is named in the error
// log. What the box already overlaps where it starts does not count.
#pragma once

#include "level/bullettime/PathController.h"
#include "platform/physics/PhysicsLayers.h"

namespace sniper {

class BulletPathController : public PathController {
 public:
  // Author-set: the layers that are not obstacles.
  LayerMask mask = 0;

  bool CheckIfPathISClear(GameObject& target, float distance, const Quat& orientation) override;
};

}  // namespace sniper
