// BulletTrackingSetup: the strict distance band.
#include "level/bullettime/BulletTrackingSetup.h"

namespace sniper {

bool BulletTrackingSetup::holds(float distance) const {
  return minDistance < distance && distance < maxDistance;
}

}  // namespace sniper
