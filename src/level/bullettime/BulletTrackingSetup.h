// BulletTrackingSetup: a bullet-track record with the open band of shot
// distances it may film: minDistance < d < maxDistance.
#pragma once

#include "level/bullettime/TargetTrackingSetup.h"

namespace sniper {

struct BulletTrackingSetup : TargetTrackingSetup {
  float minDistance = 0.f;
  float maxDistance = 0.f;

  // Both limits are outside the band.
  bool holds(float distance) const;
};

}  // namespace sniper
