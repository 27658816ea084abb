// Touch axes and buttons with per-frame edges.
#include "platform/input/TouchInput.h"

namespace sniper {

void TouchInput::releaseFinger(int finger) {
  for (auto& [n, b] : buttons_) b.release(finger);
}

void TouchInput::releaseAll() {
  for (auto& [n, b] : buttons_) b.releaseAll();
  for (auto& [n, a] : axes_) a.raw = 0.f;
}

const ButtonLatch* TouchInput::button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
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
  const ButtonLatch* b = button(name);
  return b && b->held();
}

bool TouchInput::wentDown(std::string_view name) const {
  const ButtonLatch* b = button(name);
  return b && b->wentDown();
}

bool TouchInput::wentUp(std::string_view name) const {
  const ButtonLatch* b = button(name);
  return b && b->wentUp();
}

void TouchInput::sampleInput() {
  for (auto& [n, b] : buttons_) b.sample();
  // On-screen sticks report their deflection directly; the smoothed value
  // follows it quickly so a released stick settles within a few frames.
  for (auto& [n, a] : axes_) {
    a.value += (a.raw - a.value) * 0.5f;
    if (a.value - a.raw < 1e-3f && a.raw - a.value < 1e-3f) a.value = a.raw;
  }
}

}  // namespace sniper
