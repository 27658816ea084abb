// Arms the next trigger on any entry.
#include "level/EdgeClimbTriggerActivate.h"

#include "platform/core/World.h"

namespace sniper {

void EdgeClimbTriggerActivate::onTriggerEntered(GameObject& /*other*/) {
  if (BoxCollider* trigger = triggerToActivate.get()) trigger->setEnabled(true);
}

}  // namespace sniper
