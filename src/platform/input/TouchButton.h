// A UI button that acts as a button of the touch-control layer: bind the
// Button's click to this script's "Tap" and each click is one "went down"
// edge of the named touch button, whoever clicked (window, bot, test).
// Sits beside the Button widget.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

// A tap presses and lifts the touch button at once: the layer's latch holds
// it for exactly one frame, however late in the frame the click came.
class TouchButton : public ScriptOf<TouchButton> {
 public:
  static constexpr std::string_view kClass = "TouchButton";
  static void describe(Operations<TouchButton>& ops) { ops("Tap", &TouchButton::Tap); }

  TouchButton() = default;
  explicit TouchButton(std::string touchName) : touchName(std::move(touchName)) {}

  std::string touchName;  // the touch-layer button this widget stands for

  void Tap();
};

}  // namespace sniper
