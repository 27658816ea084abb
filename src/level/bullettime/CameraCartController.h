// CameraCartController: the root of a dolly template, a cart carrying a
// virtual camera. InitDolly puts a fresh copy on a track; from then on the
// camera rig moves the cart along it at the cart's speed (game time) and
// aims the camera at its look-at target.
#pragma once

#include "platform/core/Component.h"
#include "platform/components/camera/DollyCart.h"
#include "platform/components/camera/SmoothPath.h"
#include "platform/components/camera/VirtualCamera.h"

namespace sniper {

class CameraCartController : public ScriptOf<CameraCartController> {
 public:
  static constexpr std::string_view kClass = "CameraCartController";

  // Author-set: the camera looks at the target given to InitDolly.
  bool followTarget = false;
  // Found when the script is created: the cart on this object, and the
  // first virtual camera on it or below it.
  Ref<DollyCart> cart;
  Ref<VirtualCamera> virtualCamera;

  // A speed of 0 keeps the template's own cart speed.
  void InitDolly(Ref<SmoothPath> dollyTrack, ObjRef target, float speed);

  void onCreate() override;
};

}  // namespace sniper
