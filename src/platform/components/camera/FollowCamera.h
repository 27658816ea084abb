// A vehicle-style follow camera: the rig root eases onto its target's
// position and heading, and the cameras below it look at the target.
// The easing is a plain function on plain values, tested on its own.
// Owned by its object; moved in the CameraRig's late step while enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

// The rig root's placement that the follow step works on.
struct FollowPose {
  Vec3 position{0.f};
  float yaw = 0.f;  // degrees about +Y
};

// Share of the remaining gap closed in `dt` seconds at `rate` per second
// (frame-rate independent exponential easing).
float easeFactor(float rate, double dt);
// One follow step of the root towards the target's position and yaw.
FollowPose followStep(const FollowPose& rig, const Vec3& targetPosition, float targetYaw,
                      float moveSpeed, float turnSpeed, double dt);
// Heading of a direction in degrees about +Y (0 = +Z, 90 = +X); `fallback`
// when it points straight up or down.
float headingOf(const Vec3& direction, float fallback);

// The component sits on the rig's root. Cameras below the root, authored at
// an offset behind and above, are turned to a point `lookHeight` above the
// target, so the view settles behind the target, looking at it. Easing runs
// in game time.
class FollowCamera : public Component {
 public:
  ObjRef target;
  float moveSpeed = 3.f;   // per second: share of the position gap closed
  float turnSpeed = 2.f;   // per second: share of the heading gap closed
  float lookHeight = 1.f;  // cameras aim this far above the target's origin

  // One step of `gameSeconds`; nothing without a target.
  void follow(double gameSeconds);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace sniper
