// EnemyPathController: a candidate track laid around the hit enemy. Its
// probe lists every collider in the author's box, offset from the target in
// world axes, and finds the track unusable when a collider's layer number
// equals one of the `excludedMasks` values (a value of 9 means layer 9; the
// values are compared whole, not as bit masks). The blocker's name and
// "not free" go to the log.
#pragma once

#include <vector>

#include "level/bullettime/PathController.h"
#include "platform/physics/PhysicsLayers.h"

namespace sniper {

class EnemyPathController : public PathController {
 public:
  // Author-set.
  std::vector<LayerMask> excludedMasks;

  // `distance` is not used: the box stays at the target.
  bool CheckIfPathISClear(GameObject& target, float distance, const Quat& orientation) override;
};

}  // namespace sniper
