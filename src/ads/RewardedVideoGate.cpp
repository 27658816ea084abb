// Watch first, then pay through the target's own operation.
#include "ads/RewardedVideoGate.h"

#include "ads/AdsManager_GT.h"
#include "platform/core/Engine.h"

namespace sniper {

void RewardedVideoGate::Watch() {
  // A gate that cannot pay must not spend the player's video.
  Script* payer = target.get();
  if (!payer || !payer->operations().find(operation)) {
    engine().log().error("RewardedVideoGate on '" + object().name() + "': " +
                         (payer ? std::string(payer->className()) + " has no operation '" +
                                      operation + "'"
                                : std::string("its target is gone")) +
                         "; bind the gate to an operation of a script in this scene");
    return;
  }
  AdsManager_GT::Showvideoads(engine());
  if (!AdsManager_GT::shared(engine()).check) {
    if (GameObject* panel = novideoavailable.get()) panel->setActive(true);
    return;
  }
  payer->call(operation, argument);
}

}  // namespace sniper
