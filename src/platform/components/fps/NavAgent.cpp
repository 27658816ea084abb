// Navigation agent: straight walks over the ground plane.
#include "platform/components/fps/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace sniper {

// Walks the object straight to the last point set, turning it on the way, and drops the
// destination on arrival, which EnemyAI takes as the cue for the next patrol point.
void NavAgent::setDestination(const Vec3& p) {
  destination_ = p;
  hasDestination_ = true;
}

void NavAgent::onFrame() {
  if (!hasDestination_) return;
  GameObject& o = object();
  Vec3 pos = o.position();
  Vec3 to = destination_ - pos;
  to.y = 0.f;
  const float dist = glm::length(to);
  // Also keeps a zero distance from reaching the division below.
  if (dist <= stoppingDistance) {
    hasDestination_ = false;
    return;
  }
  const float dt = float(world().clock().delta);
  const Vec3 dir = to / dist;
  // The last step is cut to the distance left, so it cannot overshoot.
  o.setPosition(pos + dir * std::min(speed * dt, dist));
  Vec3 f = o.forward();
  float yaw = glm::degrees(std::atan2(f.x, f.z));
  // Takes the short way round: from 170 to -170 is 20 degrees, not -340.
  float diff = std::remainder(glm::degrees(std::atan2(dir.x, dir.z)) - yaw, 360.f);
  float step = turnSpeed * dt;
  o.setRotation(eulerToQuat({0.f, yaw + std::clamp(diff, -step, step), 0.f}));
}

}  // namespace sniper
