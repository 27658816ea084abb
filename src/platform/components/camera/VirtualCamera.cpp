// Virtual camera: aim at the look-at target, activation stamps.
#include "platform/components/camera/VirtualCamera.h"

#include "platform/core/Engine.h"
#include "platform/components/camera/CameraRig.h"

namespace sniper {

Quat VirtualCamera::aim() const {
  const Quat own = object().rotation();
  GameObject* target = lookAt.get();
  if (!target) return own;
  const Vec3 dir = target->position() - object().position();
  // With the two positions practically equal there is no direction to build a rotation from, so
  // the present one is kept.
  if (glm::length(dir) < 1e-6f) return own;
  return lookRotation(dir);
}

void VirtualCamera::applyAim() {
  // Without a target the object is not written to, so a rotation given by a cart or parent stands.
  if (lookAt) object().setRotation(aim());
}

void VirtualCamera::onEnable() {
  CameraRig& rig = engine().service<CameraRig>();
  // Stamped before enlisting, so the rig does not list this camera under its previous activation.
  activation_ = rig.stampActivation();
  rig.enlist(*this);
}

void VirtualCamera::onDisable() {
  if (auto* rig = engine().findService<CameraRig>()) rig->delist(*this);
}

}  // namespace sniper
