// A navigation agent: walks its object over the ground plane (x, z) toward
// a destination at a set speed, turning to face the way it walks. The enable
// switch is the component's own (disabled, it stands still). Patrol points
// are for EnemyAI, which walks them in turn while the enemy is unalerted.
// No path finding: the missions' patrols are short straight walks.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class NavAgent : public ScriptOf<NavAgent> {
 public:
  static constexpr std::string_view kClass = "NavAgent";

  float speed = 1.4f;
  float turnSpeed = 270.f;
  float stoppingDistance = 0.15f;
  std::vector<Vec3> patrolPoints;  // world positions

  void setDestination(const Vec3& p);
  void stop() { hasDestination_ = false; }
  bool hasDestination() const { return hasDestination_; }
  bool arrived() const { return !hasDestination_; }
  bool moving() const { return hasDestination_ && isActiveAndEnabled(); }
  const Vec3& destination() const { return destination_; }

  void onFrame() override;

 private:
  Vec3 destination_{0.f};
  bool hasDestination_ = false;
};

}  // namespace sniper
