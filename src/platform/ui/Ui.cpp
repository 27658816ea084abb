// Widget events and their bindings.
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sniper {

void UiBinding::fire() const {
  // A target that gives no script makes the binding do nothing.
  if (Script* s = target.get()) s->call(operation, argument);
}

void Slider::setValue(float v, bool notify) {
  // The ends are sorted first because std::clamp needs low <= high; a slider running from 10 to 0
  // given 12 holds 10.
  value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (notify)
    for (const auto& b : onValueChanged) b.fire();
}

void Scrollbar::setValue(float v, bool notify) {
  value = std::clamp(v, 0.f, 1.f);
  if (notify)
    for (const auto& b : onValueChanged) b.fire();
}

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  auto bindings = onClick;  // a handler may rebuild the list
  for (const auto& b : bindings) b.fire();
  return true;
}

void InputField::type(const std::string& newText) {
  // The text is kept even when the field is inactive; only the bindings are held back.
  text = newText;
  if (!isActiveAndEnabled()) return;
  for (const auto& b : onValueChanged) b.fire();
}

void InputField::submit() {
  if (!isActiveAndEnabled()) return;
  for (const auto& b : onEndEdit) b.fire();
}

}  // namespace sniper
