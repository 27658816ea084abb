// BalanceText: keeps the text label on its own object showing the saved coin
// balance. The screens set their balance text when they open; any payment
// made while a screen is up (a reward claim, a coins video, a bonus) changes
// the saved balance behind their back, and this shows it by the next frame
// hook. It writes the text only when it differs. Sits beside the Text of a
// balance label.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class BalanceText : public ScriptOf<BalanceText> {
 public:
  static constexpr std::string_view kClass = "BalanceText";

  void onEnable() override { refresh(); }
  void onFrame() override { refresh(); }

 private:
  void refresh();
};

}  // namespace sniper
