// rotation: turns its object by -500 degrees about its own Z axis every
// frame (per frame, not per second, so also while the game is paused). The
// eye sees a jump of 140 degrees a frame, as -500 ends where -140 would.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class rotation : public ScriptOf<rotation> {
 public:
  static constexpr std::string_view kClass = "rotation";
  void onFrame() override;
};

}  // namespace sniper
