// CameraCartController: puts the dolly on its track.
#include "level/bullettime/CameraCartController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sniper {

void CameraCartController::onCreate() {
  cart = object().get<DollyCart>();
  virtualCamera = object().getInChildren<VirtualCamera>();
}

// The template must carry a DollyCart, and a virtual camera too when followTarget is set. onCreate
// has to run first, as it finds both of them.
void CameraCartController::InitDolly(Ref<SmoothPath> dollyTrack, ObjRef target, float speed) {
  DollyCart& c = *cart;
  if (speed != 0.f) c.speed = speed;
  c.path = dollyTrack;
  if (followTarget) virtualCamera->lookAt = target;
}

}  // namespace sniper
