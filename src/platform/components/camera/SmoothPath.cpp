// Smooth path component: waypoints, measurement and world poses.
#include "platform/components/camera/SmoothPath.h"

#include "platform/core/GameObject.h"

namespace sniper {

// The only place that changes the curve, and it measures again at once: the pose and unit
// conversions read curve_ and table_ as a matching pair.
void SmoothPath::setWaypoints(std::vector<Vec3> localWaypoints, bool looped) {
  curve_.points = std::move(localWaypoints);
  curve_.looped = looped;
  table_ = measureCurve(curve_);
}

PathPose SmoothPath::localPoseAt(float distance) const {
  return poseAtDistance(curve_, table_, distance);
}

Vec3 SmoothPath::positionAt(float distance) const {
  return object().transformPoint(localPoseAt(distance).position);
}

// The local pose is turned by the object's rotation; normalizing takes out the rounding error of
// the product, so the result stays a unit quaternion.
Quat SmoothPath::rotationAt(float distance) const {
  return glm::normalize(object().rotation() * localPoseAt(distance).rotation);
}

float SmoothPath::toDistance(float value, PathUnits units) const {
  // The member of the same name hides the free function here, so the namespace must be spelled
  // out.
  return sniper::toDistance(table_, value, units);
}

float SmoothPath::fromDistance(float distance, PathUnits units) const {
  return sniper::fromDistance(table_, distance, units);
}

}  // namespace sniper
