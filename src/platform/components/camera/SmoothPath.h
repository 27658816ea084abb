// A smooth camera path: a Catmull-Rom curve through waypoints given in the
// path object's own space, so a path that is a child of a moving object
// (the final shot's bullet) travels with it. Distances along the path are
// measured in the path's own units (its object's scale does not count).
// Owned by its object; carts hold a weak handle to it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/components/camera/CameraPath.h"

namespace sniper {

class SmoothPath : public Component {
 public:
  SmoothPath() = default;
  explicit SmoothPath(std::vector<Vec3> localWaypoints, bool looped = false) {
    setWaypoints(std::move(localWaypoints), looped);
  }

  void setWaypoints(std::vector<Vec3> localWaypoints, bool looped = false);
  const std::vector<Vec3>& waypoints() const { return curve_.points; }
  bool looped() const { return curve_.looped; }
  const PathCurve& curve() const { return curve_; }
  const ArcLengthTable& table() const { return table_; }

  float length() const { return table_.length(); }
  // Pose at a distance from the start (clamped, or wrapped when looped), in
  // the path's own space and in the world.
  PathPose localPoseAt(float distance) const;
  Vec3 positionAt(float distance) const;
  Quat rotationAt(float distance) const;

  float toDistance(float value, PathUnits units) const;
  float fromDistance(float distance, PathUnits units) const;

 private:
  PathCurve curve_;
  ArcLengthTable table_ = measureCurve(curve_);
};

}  // namespace sniper
