// Equipped character display.
#include "menus/enableselectedcharacter.h"

#include "platform/core/Engine.h"
#include "state/SavedState.h"

namespace sniper {

// Uses the saved character index as a child index at start; a negative index or a missing child
// activates nothing.
void enableselectedcharacter::onStart() {
  const std::int32_t k = SavedState(engine().store()).charactervalue();
  if (k < 0) return;
  if (GameObject* model = object().child(static_cast<std::size_t>(k))) model->setActive(true);
}

}  // namespace sniper
