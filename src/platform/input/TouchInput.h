// The touch-control layer: named axes and buttons. The window's on-screen
// controls, the keyboard and mouse, the autoplay bot and tests feed it; the
// scripts read it. Button edges are latched once per frame when input is
// sampled (frame step 3), so "went down this frame" holds for exactly one
// frame. An Engine service: engine.service<TouchInput>().
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/System.h"

namespace sniper {

class Engine;

class TouchInput : public System {
 public:
  explicit TouchInput(Engine&) {}
  int order() const override { return -100; }

  // Feeding side.
  void setAxis(std::string_view name, float value) { axes_[std::string(name)].raw = value; }
  void setButton(std::string_view name, bool down) { buttons_[std::string(name)].raw = down; }
  void press(std::string_view name) { setButton(name, true); }
  void release(std::string_view name) { setButton(name, false); }
  void releaseAll();

  // Reading side.
  float axis(std::string_view name) const;  // smoothed towards the raw value
  float axisRaw(std::string_view name) const;
  bool held(std::string_view name) const;
  bool wentDown(std::string_view name) const;
  bool wentUp(std::string_view name) const;

  void sampleInput() override;

 private:
  struct AxisState {
    float raw = 0.f;
    float value = 0.f;
  };
  struct ButtonState {
    bool raw = false;
    bool held = false;
    bool down = false;
    bool up = false;
  };
  std::map<std::string, AxisState, std::less<>> axes_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
};

}  // namespace sniper
