// Health display: the shown value, mirrored into its Text when it changes.
#include "platform/fps/HealthDisplay.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/World.h"

namespace sniper {

void HealthDisplay::onFrame() {
  if (shownValue == textFor_) return;
  textFor_ = shownValue;
  if (Text* text = object().get<Text>()) text->text = std::to_string(int(std::lround(shownValue)));
}

}  // namespace sniper
