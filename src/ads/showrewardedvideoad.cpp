// Coins and health videos paid on the ad manager's check.
#include "ads/showrewardedvideoad.h"

#include "ads/AdsManager_GT.h"
#include "platform/core/Engine.h"
#include "state/SavedState.h"

namespace sniper {

// Found by class name, so this script does not depend on the level scripts'
// headers; the health checker is one script of that name per mission scene.
void showrewardedvideoad::onFrame() {
  // By class name, through the per-class lists: no walk over every script
  // of the scene each frame.
  check = Ref<Script>(world().findFirstScript("healthchecker"));
}

void showrewardedvideoad::Showrewardedad(int) {
  AdsManager_GT::Showvideoads(engine());
  if (!AdsManager_GT::shared(engine()).check) return;
  SavedState(engine().store()).addCoins(kVideoCoins);
}

void showrewardedvideoad::Showrewardhealth() {
  AdsManager_GT::Showvideoads(engine());
  if (!AdsManager_GT::shared(engine()).check) return;
  if (Script* checker = check.get()) checker->call("Onwatch");
}

}  // namespace sniper
