// Choice of the live camera.
#include "platform/render/LiveCamera.h"

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"

namespace sniper {

std::optional<CameraView> LiveCameraSelector::liveView() {
  World& world = engine_.world();
  // A chooser that returns an empty optional falls through to the priority rule below.
  if (chooser_)
    if (auto view = chooser_(world)) return view;
  if (Camera* c = highestPriorityCamera(world)) return viewOf(*c);
  return std::nullopt;
}

Camera* LiveCameraSelector::highestPriorityCamera(World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.findAll<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    // Strict comparisons keep the earlier camera on a full tie: with priorities 5, 5 and 3, a main
    // camera among the fives wins, otherwise the first five found.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->isMain && !best->isMain))
      best = c;
  }
  return best;
}

CameraView LiveCameraSelector::viewOf(const Camera& c) {
  CameraView v;
  v.position = c.object().position();
  v.rotation = c.object().rotation();
  v.fieldOfView = c.fieldOfView;
  v.orthographic = c.orthographic;
  v.orthographicSize = c.orthographicSize;
  v.nearClip = c.nearClip;
  v.farClip = c.farClip;
  // Non-owning: the pointer must not be used after the camera is destroyed.
  v.camera = &c;
  return v;
}

}  // namespace sniper
