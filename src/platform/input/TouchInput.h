// The touch-control layer: named axes and buttons. The window's on-screen
// controls, the keyboard and mouse, the autoplay bot and tests feed it; the
// scripts read it. Each finger holds a button by its own id, so two fingers
// on one button, or a stick, a look drag and FIRE at once, are each kept
// apart; a button is down while any finger holds it. Button edges are
// latched once per frame when input is sampled (frame step 3) and never
// dropped: a tap that lands and lifts between two frames is held for one
// frame. An Engine service: engine.service<TouchInput>().
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/input/ButtonLatch.h"
#include "platform/core/System.h"

namespace sniper {

class Engine;

class TouchInput : public System {
 public:
  // The source of presses that name no finger (a bot, a scenario, a test).
  static constexpr int kNoFinger = -1;

  explicit TouchInput(Engine&) {}
  int order() const override { return -100; }

  // Feeding side.
  void setAxis(std::string_view name, float value) { axes_[std::string(name)].raw = value; }
  void setButton(std::string_view name, bool down, int finger = kNoFinger) {
    buttons_[std::string(name)].set(finger, down);
  }
  void press(std::string_view name, int finger = kNoFinger) { setButton(name, true, finger); }
  // A finger that does not hold the button changes nothing.
  void release(std::string_view name, int finger = kNoFinger) { setButton(name, false, finger); }
  // The finger lifts from every button it holds.
  void releaseFinger(int finger);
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
  const ButtonLatch* button(std::string_view name) const;

  std::map<std::string, AxisState, std::less<>> axes_;
  std::map<std::string, ButtonLatch, std::less<>> buttons_;
};

}  // namespace sniper
