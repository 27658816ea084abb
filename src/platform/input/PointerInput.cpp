// Pointer and keyboard state with per-frame edges and the named axes.
#include "platform/input/PointerInput.h"

#include <cmath>

namespace sniper {

void PointerInput::setEdge(Edge& e, bool down) {
  if (down && !e.raw) e.pressedSinceSample = true;
  if (!down && e.raw) e.releasedSinceSample = true;
  e.raw = down;
}

const PointerInput::Edge& PointerInput::query(const std::map<int, Edge>& m, int code) {
  static const Edge kNone;
  auto it = m.find(code);
  return it == m.end() ? kNone : it->second;
}

void PointerInput::releaseAll() {
  for (auto& [c, e] : buttons_) setEdge(e, false);
  for (auto& [c, e] : keys_) setEdge(e, false);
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
  auto latch = [](std::map<int, Edge>& m) {
    for (auto& [c, e] : m) {
      // A press that came and went between two frames still shows as a
      // press this frame and a release the next.
      e.down = e.pressedSinceSample;
      e.up = (e.releasedSinceSample && !e.pressedSinceSample) || (!e.raw && e.held);
      if (e.pressedSinceSample && !e.raw) {
        e.held = true;
        e.up = false;
        e.releasedSinceSample = true;
      } else {
        e.held = e.raw;
        e.releasedSinceSample = false;
      }
      e.pressedSinceSample = false;
    }
  };
  latch(buttons_);
  latch(keys_);

  auto dir = [](bool neg, bool pos) { return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f); };
  axes_["Horizontal"].raw = dir(eitherKey('A', kKeyLeft), eitherKey('D', kKeyRight)) + fed("Horizontal");
  axes_["Vertical"].raw = dir(eitherKey('S', kKeyDown), eitherKey('W', kKeyUp)) + fed("Vertical");
  axes_["Mouse X"].raw = motionX_ * kMotionPerPixel + fed("Mouse X");
  axes_["Mouse Y"].raw = motionY_ * kMotionPerPixel + fed("Mouse Y");
  axes_["Mouse ScrollWheel"].raw = scroll_;
  scrollThisFrame_ = scroll_;
  motionX_ = motionY_ = scroll_ = 0.f;
  for (auto& [n, a] : axes_) {
    a.value += (a.raw - a.value) * 0.5f;
    if (std::fabs(a.value - a.raw) < 1e-3f) a.value = a.raw;
  }
}

}  // namespace sniper
