// Touch button taps: one press and release, latched by the touch layer.
#include "platform/input/TouchButton.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"

namespace sniper {

void TouchButton::Tap() {
  if (touchName.empty()) return;
  TouchInput& touch = engine().service<TouchInput>();
  touch.press(touchName);
  touch.release(touchName);
}

}  // namespace sniper
