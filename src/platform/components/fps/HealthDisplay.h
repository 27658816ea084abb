// The player's health display: the shown health value (a whole number),
// written by the player on every damage and heal, and by the game's offers.
// Mirrors the value into a Text on the same object for the window.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class HealthDisplay : public ScriptOf<HealthDisplay> {
 public:
  static constexpr std::string_view kClass = "HealthDisplay";
  float shownValue = 100.f;
  void onFrame() override;

 private:
  float textFor_ = -1.f;
};

}  // namespace sniper
