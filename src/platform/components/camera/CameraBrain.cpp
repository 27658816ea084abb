// Camera brain: choice of the live virtual camera and the view it gives.
#include "platform/components/camera/CameraBrain.h"

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/components/camera/CameraRig.h"
#include "platform/components/camera/VirtualCamera.h"

namespace sniper {

VirtualCamera* CameraBrain::liveCamera() const {
  auto* rig = engine().findService<CameraRig>();
  if (!rig) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : rig->virtualCameras()) {
    if (!v->isActiveAndEnabled()) continue;
    // Both comparisons are strict, so when priority and activation are equal the camera earlier in
    // the rig's list stays. With priority/activation pairs 10/3, 10/7 and 5/9, the second wins:
    // activation counts only between equal priorities.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activation() > best->activation()))
      best = v;
  }
  return best;
}

void CameraBrain::apply() {
  VirtualCamera* live = liveCamera();
  if (!live) return;  // nothing to show: the camera stays where it was
  object().setPosition(live->object().position());
  object().setRotation(live->aim());
  if (auto* cam = object().get<Camera>()) cam->fieldOfView = live->fieldOfView;
}

CameraBrain* CameraBrain::activeBrain(World& world) {
  auto* rig = world.engine().findService<CameraRig>();
  if (!rig) return nullptr;
  CameraBrain* best = nullptr;
  for (CameraBrain* b : rig->brains())
    if (b->isActiveAndEnabled() && (!best || b->activation() > best->activation())) best = b;
  return best;
}

std::optional<CameraView> CameraBrain::liveView(World& world) {
  CameraBrain* brain = activeBrain(world);
  if (!brain) return std::nullopt;
  VirtualCamera* live = brain->liveCamera();
  if (!live) return std::nullopt;
  CameraView view;
  // Must come before the assignments below, which overwrite the pose and field of view taken from
  // the brain's Camera and leave its other values in the view. Without a Camera, the defaults of
  // CameraView remain.
  if (Camera* cam = brain->object().get<Camera>()) view = LiveCameraSelector::viewOf(*cam);
  view.position = live->object().position();
  view.rotation = live->aim();
  view.fieldOfView = live->fieldOfView;
  view.orthographic = false;
  return view;
}

void CameraBrain::onEnable() {
  CameraRig& rig = engine().service<CameraRig>();
  // A fresh stamp on each enabling makes a brain that is switched off and on again the latest,
  // which is what activeBrain compares.
  activation_ = rig.stampActivation();
  rig.enlist(*this);
}

void CameraBrain::onDisable() {
  // With no rig left there is no list to leave.
  if (auto* rig = engine().findService<CameraRig>()) rig->delist(*this);
}

}  // namespace sniper
