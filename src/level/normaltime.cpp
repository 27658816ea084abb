// Time scale back to 1 on first activation.
#include "level/normaltime.h"

#include "platform/core/World.h"

namespace sniper {

void normaltime::onStart() { world().setTimeScale(1.0); }

}  // namespace sniper
