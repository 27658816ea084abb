// Pointer and keyboard state with per-frame edges and the named axes.
#include "platform/input/PointerInput.h"

#include <cmath>

namespace sniper {

// A code that was never fed has no map entry and reads as one shared latch that nothing presses,
// so it answers false and reading never grows the map.
const ButtonLatch& PointerInput::query(const std::map<int, ButtonLatch>& m, int code) {
  static const ButtonLatch kNone;
  auto it = m.find(code);
  return it == m.end() ? kNone : it->second;
}

void PointerInput::releaseAll() {
  for (auto& [c, e] : buttons_) e.releaseAll();
  for (auto& [c, e] : keys_) e.releaseAll();
}

float PointerInput::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second.value;
}

float PointerInput::axisRaw(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second.raw;
}

void PointerInput::sampleInput() {
  for (auto& [c, e] : buttons_) e.sample();
  for (auto& [c, e] : keys_) e.sample();

  // Opposite keys cancel: with A and D both down this gives 1 - 1 = 0.
  auto dir = [](bool neg, bool pos) { return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f); };
  axes_["Horizontal"].raw = dir(eitherKey('A', kKeyLeft), eitherKey('D', kKeyRight)) + fed("Horizontal");
  axes_["Vertical"].raw = dir(eitherKey('S', kKeyDown), eitherKey('W', kKeyUp)) + fed("Vertical");
  axes_["Mouse X"].raw = motionX_ * kMotionPerPixel + fed("Mouse X");
  axes_["Mouse Y"].raw = motionY_ * kMotionPerPixel + fed("Mouse Y");
  axes_["Mouse ScrollWheel"].raw = scroll_;
  scrollThisFrame_ = scroll_;
  motionX_ = motionY_ = scroll_ = 0.f;
  for (auto& [n, a] : axes_) {
    // Each sample halves the gap to raw: a raw step from 0 to 1 reads 0.5, 0.75, 0.875 and so on.
    // The snap below ends the tail once the gap is under 0.001.
    a.value += (a.raw - a.value) * 0.5f;
    if (std::fabs(a.value - a.raw) < 1e-3f) a.value = a.raw;
  }
}

}  // namespace sniper
