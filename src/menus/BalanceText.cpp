// The balance label that follows the saved coin balance.
#include "menus/BalanceText.h"

#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "state/SavedState.h"

namespace sniper {

void BalanceText::refresh() {
  Text* label = object().get<Text>();
  if (!label) return;
  std::string text = std::to_string(SavedState(engine().store()).coinsvalue());
  if (label->text != text) label->text = std::move(text);
}

}  // namespace sniper
