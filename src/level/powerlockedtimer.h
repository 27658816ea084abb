// powerlockedtimer: counts the 12 seconds of the power down on its label
// and then hands the enemies' behaviour back to the level controller. Runs
// once per mission: the value is never reset.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class powerlockedtimer : public ScriptOf<powerlockedtimer> {
 public:
  static constexpr std::string_view kClass = "powerlockedtimer";
  Ref<Text> timer;
  float value = 12.f;
  void onFrame() override;
};

}  // namespace sniper
