// TimeScaleController: writes the global time scale (last writer wins).
#include "level/bullettime/TimeScaleController.h"

#include "platform/core/World.h"

namespace sniper {

void TimeScaleController::SlowDownTime() { world().setTimeScale(slowTimeScale); }

void TimeScaleController::SpeedUpTime() { world().setTimeScale(1.0); }

}  // namespace sniper
