// Per-frame forward step of the bullet.
#include "level/bullettranslate.h"

#include "platform/core/GameObject.h"

namespace sniper {

void bullettranslate::onFrame() { object().translate(object().forward() * translatevalue); }

}  // namespace sniper
