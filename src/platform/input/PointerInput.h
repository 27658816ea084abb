// Pointer and keyboard input: pointer buttons (held, went down, went up),
// the scroll delta of the frame, keys by code, the named axes "Horizontal"
// and "Vertical" (from the WASD and arrow keys, raw) and "Mouse X" and
// "Mouse Y" (pointer motion, smoothed), and the pointer lock a script asks
// for. The window feeds it; tests and scenario commands may feed it too.
// Edges are latched once per frame in frame step 3 (ButtonLatch): a press
// and release that both fall between two frames still count as one press.
// An Engine service and System: engine.service<PointerInput>().
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/input/ButtonLatch.h"
#include "platform/core/System.h"

namespace sniper {

class Engine;

class PointerInput : public System {
 public:
  static constexpr int kPrimaryButton = 0;
  static constexpr int kSecondaryButton = 1;
  static constexpr int kMiddleButton = 2;
  // Key codes: printable keys are their upper-case character code.
  static constexpr int kKeySpace = 32;
  static constexpr int kKeyEscape = 256;
  static constexpr int kKeyEnter = 257;
  static constexpr int kKeyRight = 262;
  static constexpr int kKeyLeft = 263;
  static constexpr int kKeyDown = 264;
  static constexpr int kKeyUp = 265;
  static constexpr int kKeyLeftShift = 340;
  // "Mouse X"/"Mouse Y" per pixel of pointer motion.
  static constexpr float kMotionPerPixel = 0.1f;

  explicit PointerInput(Engine&) {}
  int order() const override { return -90; }

  // Feeding side.
  void setButton(int button, bool down) { buttons_[button].set(kDevice, down); }
  void setKey(int code, bool down) { keys_[code].set(kDevice, down); }
  // Pixels, +y up.
  void addPointerMotion(float dx, float dy) {
    motionX_ += dx;
    motionY_ += dy;
  }
  void addScroll(float dy) { scroll_ += dy; }
  // A held value added to "Horizontal", "Vertical", "Mouse X" or "Mouse Y"
  // at every sample until fed again (a test's or scenario's stick; 0 ends it).
  void feedAxis(std::string_view name, float value) { fed_[std::string(name)] = value; }
  void releaseAll();

  // Reading side.
  bool button(int b) const { return query(buttons_, b).held(); }
  bool buttonWentDown(int b) const { return query(buttons_, b).wentDown(); }
  bool buttonWentUp(int b) const { return query(buttons_, b).wentUp(); }
  bool key(int code) const { return query(keys_, code).held(); }
  bool keyWentDown(int code) const { return query(keys_, code).wentDown(); }
  bool keyWentUp(int code) const { return query(keys_, code).wentUp(); }
  float scrollDelta() const { return scrollThisFrame_; }
  // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel";
  // unknown names read 0.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;

  // A script asks for the pointer to be held at the screen centre and hidden
  // (first-person look); the window honours it while it has focus.
  void setPointerLocked(bool locked) { locked_ = locked; }
  bool pointerLocked() const { return locked_; }

  void sampleInput() override;

 private:
  // One mouse and one keyboard: each button or key has a single source.
  static constexpr int kDevice = 0;
  struct Axis {
    float raw = 0.f;
    float value = 0.f;
  };
  static const ButtonLatch& query(const std::map<int, ButtonLatch>& m, int code);
  // The walking axes follow the keys as they stand now, not their queued
  // edges: a key let go and pressed again within a frame keeps walking.
  bool keyDownNow(int code) const { return query(keys_, code).rawDown(); }
  bool eitherKey(int a, int b) const { return keyDownNow(a) || keyDownNow(b); }
  float fed(std::string_view name) const {
    auto it = fed_.find(name);
    return it == fed_.end() ? 0.f : it->second;
  }

  std::map<int, ButtonLatch> buttons_;
  std::map<int, ButtonLatch> keys_;
  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, float, std::less<>> fed_;
  float motionX_ = 0.f, motionY_ = 0.f, scroll_ = 0.f;
  float scrollThisFrame_ = 0.f;
  bool locked_ = false;
};

}  // namespace sniper
