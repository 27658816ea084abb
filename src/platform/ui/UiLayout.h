// Screen layout of the UI: where a widget's UiRect lands on a screen of a
// given size, the widgets of every canvas in drawing order, and which widget
// a pointer at a screen point reaches. Pure maths over widget state, shared
// by the window (drawing and clicks) and the tests; it never changes a widget.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace sniper {

class GameObject;
class World;

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct PlacedWidget {
  Widget* widget = nullptr;
  ScreenRect rect;
  int depth = 0;  // 0 for widgets on the canvas object itself
  // The dim a modal image spreads over the whole screen behind itself: it
  // is drawn dark and swallows every press that reaches it.
  bool scrim = false;
};

class UiLayout {
 public:
  static constexpr float kReferenceWidth = 1920.f;
  static constexpr float kReferenceHeight = 1080.f;

  // `bottomInset` / `topInset`: screen pixels along the bottom and top edge
  // that something else holds (an ad banner's strip); the canvas lays out
  // in the height between them, so nothing it places lies under them.
  UiLayout(float screenWidth, float screenHeight, float bottomInset = 0.f, float topInset = 0.f);

  float width() const { return width_; }
  float height() const { return height_; }
  float bottomInset() const { return bottom_; }
  // Screen pixels per reference pixel: the canvas scales with the screen's
  // height, so a wider phone shows more room at the sides, never a squashed
  // UI; on a screen narrower than 16:9 (a desktop window) it scales with the
  // width instead, so the whole reference canvas stays on screen.
  float scale() const { return scale_; }

  // The widget's rect centred on its anchor point plus its scaled offset.
  ScreenRect place(const UiRect& rect) const;

  // Active, enabled widgets under every active top-level object named
  // "Canvas", in hierarchy order (an object's widgets, then its children's),
  // canvases in creation order. Later entries are drawn on top. A modal
  // image comes with its scrim just before it.
  std::vector<PlacedWidget> collect(const World& world) const;
  // The same for the one subtree under `root` (a cinematic's overlay); an
  // inactive root gives nothing.
  std::vector<PlacedWidget> collectUnder(const GameObject& root) const;

  // The widget a pointer at `point` reaches: the topmost placed widget under
  // the point decides. If it, or an object above it, carries a button,
  // slider, scroll bar or input field, that control is the answer; an image
  // with some opacity catches the pointer and answers nothing; text lets it
  // through to what lies below.
  // `swallowed`, when given, tells whether a modal scrim took the pointer.
  static Widget* hitTest(const std::vector<PlacedWidget>& placed, Vec2 point, bool* swallowed = nullptr);

 private:
  float width_;
  float height_;
  float bottom_;
  float top_;
  float scale_;
};

}  // namespace sniper
