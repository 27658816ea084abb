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

// Where a widget sits on its canvas: anchors are fractions of the screen
// (0,0 bottom left; 1,1 top right), offset and size in reference pixels of a
// 1920x1080 canvas scaled to the screen's height.
struct UiRect {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0.f, 0.f};
  Vec2 size{200.f, 60.f};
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
