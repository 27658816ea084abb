// RotatingUI: spins its (UI) object about its own Z axis by a fixed number
// of degrees every frame. Per frame, not per second: it keeps turning in a
// paused game and runs faster at higher frame rates.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class RotatingUI : public ScriptOf<RotatingUI> {
 public:
  static constexpr std::string_view kClass = "RotatingUI";
  float rotationSpeed = 0.1f;  // degrees per frame
  void onFrame() override;
};

}  // namespace sniper
