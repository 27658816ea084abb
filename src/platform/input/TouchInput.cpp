// Touch axes and buttons with per-frame edges.
#include "platform/input/TouchInput.h"

namespace sniper {

void TouchInput::releaseAll() {
  for (auto& [n, b] : buttons_) b.raw = false;
  for (auto& [n, a] : axes_) a.raw = 0.f;
}

float TouchInput::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second.value;
}

float TouchInput::axisRaw(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second.raw;
}

bool TouchInput::held(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool TouchInput::wentDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

bool TouchInput::wentUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

void TouchInput::sampleInput() {
  for (auto& [n, b] : buttons_) {
    b.down = b.raw && !b.held;
    b.up = !b.raw && b.held;
    b.held = b.raw;
  }
  // On-screen sticks report their deflection directly; the smoothed value
  // follows it quickly so a released stick settles within a few frames.
  for (auto& [n, a] : axes_) {
    a.value += (a.raw - a.value) * 0.5f;
    if (a.value - a.raw < 1e-3f && a.raw - a.value < 1e-3f) a.value = a.raw;
  }
}

}  // namespace sniper
