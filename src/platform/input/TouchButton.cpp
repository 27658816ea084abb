// Touch button taps: press until sampled, then release.
#include "platform/input/TouchButton.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"

namespace sniper {

void TouchButton::Tap() {
  if (touchName.empty()) return;
  engine().service<TouchInput>().press(touchName);
  pending_ = true;
}

void TouchButton::onFrame() {
  if (!pending_) return;
  TouchInput& touch = engine().service<TouchInput>();
  // Held means the layer has sampled the press this frame: its edge is out.
  if (touch.held(touchName)) {
    touch.release(touchName);
    pending_ = false;
  }
}

void TouchButton::onDisable() {
  if (!pending_) return;
  pending_ = false;
  if (auto* touch = engine().findService<TouchInput>()) touch->release(touchName);
}

}  // namespace sniper
