// UI widgets as plain state: text labels, images (sprite, fill amount),
// sliders, scroll bars, buttons and a text input field, plus the binding of
// a widget event to a named operation of a script (set by the scene's
// author). Headless they are only state; the window lays them out and draws
// them from their UiRect and feeds clicks and typing back through them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

// A widget event bound to an operation of a script, with an optional
// argument (a level button passes its level number).
struct UiBinding {
  Ref<Script> target;
  std::string operation;
  std::string argument;
  void fire() const;
};

// Where a widget sits on its canvas: anchors are fractions of the screen's
// safe area (0,0 bottom left; 1,1 top right), offset and size in reference
// pixels of a 1920x1080 canvas scaled to the screen's height. `stretch` is
// the share of the whole screen's width and height the rect spans on top of
// its size: a full-screen panel is stretch {1,1} with size 0, a header bar
// stretch {1,0}, so either fills any screen shape to its very edges.
struct UiRect {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0.f, 0.f};
  Vec2 size{200.f, 60.f};
  Vec2 stretch{0.f, 0.f};
  // A control the player arranges (ControlArrangement): mirrored for the
  // left hand, sized with the control size, moved where the player dragged
  // it. Its object's children move with it.
  bool arranged = false;
  // Mirrored for the left hand only (a readout that sits by a control).
  bool handed = false;

  // The whole screen, whatever its shape.
  static UiRect fullScreen() { return UiRect{{0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}}; }
  // A bar across the screen's full width, `h` high, at anchor height `ay`.
  static UiRect fullWidth(float ay, float oy, float h) {
    return UiRect{{0.5f, ay}, {0.f, oy}, {0.f, h}, {1.f, 0.f}};
  }
};

class Widget : public Component {
 public:
  UiRect rect;
  Color color;
};

class Text : public Widget {
 public:
  Text() = default;
  explicit Text(std::string t) : text(std::move(t)) {}
  std::string text;
  float fontSize = 36.f;
};

class Image : public Widget {
 public:
  std::string sprite;
  float fillAmount = 1.f;
  bool filled = false;  // drawn as a horizontal fill bar
  // A dialog: while shown it dims everything drawn before it and takes
  // every press that misses its own controls.
  bool modal = false;
  void listAssets(AssetNames& out) const override { out.sprite(sprite); }
};

class Slider : public Widget {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  float value = 0.f;
  std::vector<UiBinding> onValueChanged;
  // Sets the value (clamped to the range); `notify` fires the bindings.
  void setValue(float v, bool notify = false);
};

class Scrollbar : public Widget {
 public:
  float value = 0.f;  // 0..1
  std::vector<UiBinding> onValueChanged;
  void setValue(float v, bool notify = false);
};

class Button : public Widget {
 public:
  bool interactable = true;
  std::vector<UiBinding> onClick;
  // A click by the player: only when interactable and on an active object.
  bool click();
};

class InputField : public Widget {
 public:
  std::string text;
  std::vector<UiBinding> onValueChanged;
  std::vector<UiBinding> onEndEdit;
  // The player typed: text changes and the bindings fire.
  void type(const std::string& newText);
  void submit();
};

}  // namespace sniper
