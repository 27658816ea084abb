// TimeScaleController: the kill camera's slow motion switch. Sets the
// shared global time scale to the author's slow value, or back to 1.
// Sits beside the BulletTimeController that calls it.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class TimeScaleController : public ScriptOf<TimeScaleController> {
 public:
  static constexpr std::string_view kClass = "TimeScaleController";
  static void describe(Operations<TimeScaleController>& ops) {
    ops("SlowDownTime", &TimeScaleController::SlowDownTime);
    ops("SpeedUpTime", &TimeScaleController::SpeedUpTime);
  }

  // Author-set: the time scale of the enemy phase (expected 0..1).
  float slowTimeScale = 0.1f;

  void SlowDownTime();
  void SpeedUpTime();
};

}  // namespace sniper
