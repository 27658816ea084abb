// Follow camera: eased position and heading, cameras aimed at the target.
#include "platform/components/camera/FollowCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/components/camera/CameraRig.h"

namespace sniper {

// The gap left after a step is e^(-rate x dt), and such factors multiply, so the frame length does
// not change the result. At rate 3, one step of 0.1 s closes about 26% of the gap, and two steps
// of 0.05 s together close the same.
float easeFactor(float rate, double dt) {
  if (rate <= 0.f || dt <= 0.0) return 0.f;
  return static_cast<float>(1.0 - std::exp(-static_cast<double>(rate) * dt));
}

FollowPose followStep(const FollowPose& rig, const Vec3& targetPosition, float targetYaw,
                      float moveSpeed, float turnSpeed, double dt) {
  FollowPose out;
  out.position = rig.position + (targetPosition - rig.position) * easeFactor(moveSpeed, dt);
  // Turn the short way round.
  float gap = std::fmod(targetYaw - rig.yaw, 360.f);
  // From yaw 170 to a target at -170 the raw gap is -340; adding 360 makes it +20, so the rig
  // turns 20 degrees across the seam.
  if (gap > 180.f) gap -= 360.f;
  if (gap < -180.f) gap += 360.f;
  out.yaw = rig.yaw + gap * easeFactor(turnSpeed, dt);
  return out;
}

float headingOf(const Vec3& d, float fallback) {
  if (d.x * d.x + d.z * d.z < 1e-8f) return fallback;
  return glm::degrees(std::atan2(d.x, d.z));
}

void FollowCamera::follow(double gameSeconds) {
  GameObject* t = target.get();
  if (!t) return;
  GameObject& rig = object();
  // The start pose is read back from the object each step and not stored, so moving or turning the
  // root elsewhere simply becomes the new starting point.
  const FollowPose now{rig.position(), headingOf(rig.forward(), 0.f)};
  // A target pointing straight up or down falls back to the rig's own yaw, which makes the heading
  // gap zero and holds the turn.
  const FollowPose next = followStep(now, t->position(), headingOf(t->forward(), now.yaw),
                                     moveSpeed, turnSpeed, gameSeconds);
  rig.setPosition(next.position);
  rig.setRotation(angleAxis(next.yaw, kUp));
  // Aimed after the root has moved, because the cameras are carried along with it. A camera on the
  // root itself is skipped: turning it would overwrite the yaw just eased, which is also the next
  // step's start.
  const Vec3 lookPoint = t->position() + kUp * lookHeight;
  for (Camera* cam : rig.getAllInChildren<Camera>(true))
    if (&cam->object() != &rig) cam->object().lookAt(lookPoint);
}

void FollowCamera::onEnable() { engine().service<CameraRig>().enlist(*this); }

void FollowCamera::onDisable() {
  if (auto* rig = engine().findService<CameraRig>()) rig->delist(*this);
}

}  // namespace sniper
