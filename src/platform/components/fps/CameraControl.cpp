// Main camera control: field-of-view easing, eye height, the rifle lowered
// while zoomed, and recoil kick.
#include "platform/components/fps/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/WeaponList.h"

namespace sniper {

WeaponList* CameraControl::weaponList() const {
  GameObject* root = weaponRoot.get();
  return root ? root->getInChildren<WeaponList>(true) : nullptr;
}

void CameraControl::setTargetFov(float fov) {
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
    model->setLocalPosition(at);
  }
  kick_ = std::max(0.f, kick_ - kickRecovery * float(clock.delta));
  Vec3 local = object().localPosition();
  local.y = moveTowards(local.y, eyeHeight_, eyeMoveSpeed * float(clock.delta));
  object().setLocalPosition(local);
  apply();
}

void CameraControl::apply() {
  FpsPlayer* p = player.get();
  if (!p) return;
  object().setLocalRotation(eulerToQuat({p->pitch() - kick_, 0.f, 0.f}));
}

}  // namespace sniper
