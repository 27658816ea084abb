// LapTriggerScript: a marker on a lap trigger that names the trigger after
// it. It has no behaviour of its own; the scene reads `nextTrigger`.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class LapTriggerScript : public ScriptOf<LapTriggerScript> {
 public:
  static constexpr std::string_view kClass = "LapTriggerScript";
  ObjRef nextTrigger;
};

}  // namespace sniper
