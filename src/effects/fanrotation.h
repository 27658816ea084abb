// fanrotation: turns its object (a fan of the map) by half a degree about
// its own Y axis every frame, also while the game is paused.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class fanrotation : public ScriptOf<fanrotation> {
 public:
  static constexpr std::string_view kClass = "fanrotation";
  void onFrame() override;
};

}  // namespace sniper
