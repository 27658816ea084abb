// Screen layout of the UI: where a widget's UiRect lands on a screen of a
// given size, the widgets of every canvas in drawing order, and which widget
// a pointer at a screen point reaches. Pure maths over widget state, shared
// by the window (drawing and clicks) and the tests; it never changes a widget.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace sniper {

class ControlArrangement;
class GameObject;
class World;

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Screen pixels along each edge that a phone's notch, rounded corners or
// system bars keep from the controls.
struct SafeInsets {
  float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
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

  // `insets`: screen pixels along each edge that something else holds (a
  // phone's notch, an ad banner's strip); anchors measure against the safe
  // area between them, so nothing placed there lies under them, while a
  // stretched backdrop still reaches the screen's edges.
  UiLayout(float screenWidth, float screenHeight, SafeInsets insets = {},
           const ControlArrangement* arrangement = nullptr);

  float width() const { return width_; }
  float height() const { return height_; }
  // The part of the screen anchors measure against.
  ScreenRect safeArea() const { return safe_; }
  float bottomInset() const { return safe_.y; }
  bool portrait() const { return height_ > width_; }
  // Screen pixels per reference pixel: the canvas scales with the screen's
  // height, so a wider phone shows more room at the sides, never a squashed
  // UI; on a screen narrower than 16:9 (a desktop window) it scales with the
  // width instead, so the whole reference canvas stays on screen.
  float scale() const { return scale_; }

  // The widget's rect centred on its anchor point (in the safe area) plus
  // its scaled offset; a stretched axis spans the whole screen.
  ScreenRect place(const UiRect& rect) const;
  // Where a control the player arranges lands: `rect` mirrored, sized and
  // moved by the player's offset for `control` on this screen shape, kept
  // inside the safe area. Without an arrangement it is place(rect).
  ScreenRect placeArranged(const UiRect& rect, std::string_view control) const;
  const ControlArrangement* arrangement() const { return arrangement_; }
  // The key of this screen's shape (and hand) for the player's offsets.
  int shapeKey() const;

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
  float scale_;
  ScreenRect safe_;
  const ControlArrangement* arrangement_ = nullptr;
};

}  // namespace sniper
