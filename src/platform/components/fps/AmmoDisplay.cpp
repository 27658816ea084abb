// Ammunition display: the two shown counts, mirrored into its Text.
#include "platform/components/fps/AmmoDisplay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"
#include "platform/core/World.h"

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
