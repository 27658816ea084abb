// Main camera control: field-of-view easing, eye height, the rifle lowered
// while zoomed, recoil kick and the scope's drift.
#include "platform/components/fps/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/PlayerInputFields.h"
#include "platform/components/fps/Weapon.h"
#include "platform/components/fps/WeaponList.h"

namespace sniper {

WeaponList* CameraControl::weaponList() const {
  GameObject* root = weaponRoot.get();
  return root ? root->getInChildren<WeaponList>(true) : nullptr;
}

void CameraControl::setTargetFov(float fov) {
  // A view of no width (or a NaN) would break the camera's projection.
  if (!std::isfinite(fov) || fov <= 0.f || fov >= 180.f) {
    engine().log().error("camera control: field of view " + std::to_string(fov) +
                         " is unusable; keeping " + std::to_string(targetFov_));
    return;
  }
  targetFov_ = fov;
  targetSet_ = true;
  Camera* cam = object().get<Camera>();
  if (!cam) return;
  if (zoomTime <= 0.f) {
    cam->fieldOfView = fov;
    fovSpeed_ = 0.f;
    return;
  }
  fovSpeed_ = std::abs(fov - cam->fieldOfView) / zoomTime;
}

void CameraControl::onStart() {
  if (!player) player = object().getInParent<FpsPlayer>();
  // Nobody asked for a view yet: keep the camera's own.
  if (Camera* cam = object().get<Camera>(); cam && !targetSet_) targetFov_ = cam->fieldOfView;
  if (GameObject* model = viewModel.get()) viewModelRest_ = model->localPosition();
  // The run's seed and the frame the scene starts on: a seeded run drifts
  // the same way every time.
  sway_.seed(engine().options().seed ^ (world().clock().frameCount * 0x9e3779b97f4a7c15ull));
}

void CameraControl::onFrame() {
  const Clock& clock = world().clock();
  if (Camera* cam = object().get<Camera>(); cam && cam->fieldOfView != targetFov_) {
    // Real time, so zooming still works while the game runs in slow motion.
    cam->fieldOfView = moveTowards(cam->fieldOfView, targetFov_, fovSpeed_ * float(clock.realDelta));
  }
  if (GameObject* model = viewModel.get()) {
    // Real time too, so the rifle drops with the zoom in slow motion.
    const FpsPlayer* p = player.get();
    const float wanted = viewModelRest_.y - (p && p->zoomed() ? viewModelDrop : 0.f);
    Vec3 at = model->localPosition();
    at.y = moveTowards(at.y, wanted, viewModelDrop / std::max(zoomTime, 0.05f) * float(clock.realDelta));
    at.z = viewModelRest_.z - kick_ * kickBack;
    model->setLocalPosition(at);
  }
  kick_ = std::max(0.f, kick_ - kickRecovery * float(clock.delta));
  if (const FpsPlayer* p = player.get()) {
    ScopeSway::Conditions c;
    const Weapon* w = p->activeWeapon();
    c.amplitude = w ? w->sway : 0.f;
    c.zoomed = p->zoomed() && !p->dead();
    c.crouched = p->crouched();
    c.exertion = p->exertion();
    c.hurt = p->health < p->maxHealth * 0.5f;
    const PlayerInputFields* in = p->input();
    c.holdWanted = in && in->breathHold;
    sway_.update(float(clock.delta), c);
  }
  Vec3 local = object().localPosition();
  local.y = moveTowards(local.y, eyeHeight_, eyeMoveSpeed * float(clock.delta));
  object().setLocalPosition(local);
  apply();
}

void CameraControl::apply() {
  FpsPlayer* p = player.get();
  if (!p) return;
  const Vec2 off = aimOffset();
  object().setLocalRotation(eulerToQuat({p->pitch() + off.y, off.x, 0.f}));
}

}  // namespace sniper
