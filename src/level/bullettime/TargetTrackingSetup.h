// TargetTrackingSetup: a plain record the scene's author fills inside the
// BulletTimeController: one candidate track and the dolly that rides it.
#pragma once

#include "level/bullettime/PathController.h"
#include "platform/core/Template.h"

namespace sniper {

struct TargetTrackingSetup {
  Ref<PathController> avaliableTrack;
  TemplateRef avaliableDolly;  // root carries a CameraCartController

  virtual ~TargetTrackingSetup();
};

}  // namespace sniper
