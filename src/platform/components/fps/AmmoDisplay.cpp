// Ammunition display: the two shown counts, mirrored into its Text.
#include "platform/fps/AmmoDisplay.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/World.h"

namespace sniper {

void AmmoDisplay::onFrame() {
  if (shownLoaded == textLoaded_ && shownReserve == textReserve_) return;
  textLoaded_ = shownLoaded;
  textReserve_ = shownReserve;
  if (Text* text = object().get<Text>())
    text->text = shownLoaded < 0 ? std::string()
                                 : std::to_string(shownLoaded) + " / " + std::to_string(shownReserve);
}

}  // namespace sniper
