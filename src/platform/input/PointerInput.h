// Pointer and keyboard input: pointer buttons (held, went down, went up),
// the scroll delta of the frame, keys by code, the named axes "Horizontal"
// and "Vertical" (from the WASD and arrow keys, raw) and "Mouse X" and
// "Mouse Y" (pointer motion, smoothed), and the pointer lock a script asks
// for. The window feeds it; tests and scenario commands may feed it too.
// Edges are latched once per frame in frame step 3, and a press and release
// that both fall between two frames still count as one press.
// An Engine service and System: engine.service<PointerInput>().
#pragma once

#include <map>
#include <string>
#include <string_view>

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
  void setButton(int button, bool down) { setEdge(buttons_[button], down); }
  void setKey(int code, bool down) { setEdge(keys_[code], down); }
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
  bool button(int b) const { return query(buttons_, b).held; }
  bool buttonWentDown(int b) const { return query(buttons_, b).down; }
  bool buttonWentUp(int b) const { return query(buttons_, b).up; }
  bool key(int code) const { return query(keys_, code).held; }
  bool keyWentDown(int code) const { return query(keys_, code).down; }
  bool keyWentUp(int code) const { return query(keys_, code).up; }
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
  struct Edge {
    bool raw = false;
    bool pressedSinceSample = false;
    bool releasedSinceSample = false;
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct Axis {
    float raw = 0.f;
    float value = 0.f;
  };
  static void setEdge(Edge& e, bool down);
  static const Edge& query(const std::map<int, Edge>& m, int code);
  bool eitherKey(int a, int b) const { return key(a) || key(b); }
  float fed(std::string_view name) const {
    auto it = fed_.find(name);
    return it == fed_.end() ? 0.f : it->second;
  }

  std::map<int, Edge> buttons_;
  std::map<int, Edge> keys_;
  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, float, std::less<>> fed_;
  float motionX_ = 0.f, motionY_ = 0.f, scroll_ = 0.f;
  float scrollThisFrame_ = 0.f;
  bool locked_ = false;
};

}  // namespace sniper
