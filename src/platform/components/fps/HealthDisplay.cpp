// Health display: the shown value, mirrored into its Text when it changes.
#include "platform/components/fps/HealthDisplay.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"
#include "platform/core/World.h"

namespace sniper {

void HealthDisplay::onFrame() {
  if (shownValue == textFor_) return;
  textFor_ = shownValue;
  if (Text* text = object().get<Text>()) text->text = std::to_string(int(std::lround(shownValue)));
}

}  // namespace sniper
