// Canvas layout and pointer hit testing.
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/ControlArrangement.h"

namespace sniper {
namespace {

// Carries an arranged control's move and resize over to its children.
struct Remap {
  Vec2 from{0.f}, to{0.f};
  float scale = 1.f;
  ScreenRect operator()(const ScreenRect& r) const {
    // With from (100,100), to (300,100) and scale 1.25, a child centred at (120,100) lands at
    // (325,100): its distance from the control grows along with its size.
    Vec2 c = to + (r.centre() - from) * scale;
    return {c.x - r.w * scale * 0.5f, c.y - r.h * scale * 0.5f, r.w * scale, r.h * scale};
  }
};

void collectFrom(const GameObject& o, const UiLayout& layout, int depth, Remap remap,
                 std::vector<PlacedWidget>& out) {
  // An inactive object drops its whole subtree, since the children are only reached from here.
  if (!o.activeInHierarchy()) return;
  // The first arranged widget of the object decides where the object goes.
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && (w->rect.arranged || w->rect.handed) && layout.arrangement()) {
      const ScreenRect plain = layout.place(w->rect);
      const ScreenRect moved = layout.placeArranged(w->rect, o.name());
      // This replaces the remap inherited from the parent rather than adding to it, so an arranged
      // object inside another follows its own place. A widget that is only handed moves without
      // changing size.
      remap = Remap{plain.centre(), moved.centre(), w->rect.arranged ? layout.arrangement()->controlScale() : 1.f};
      break;
    }
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->isActiveAndEnabled()) {
      // The scrim goes in before its image. hitTest() walks the list backwards, so it meets the
      // image and the dialog's children first and the scrim only when they let the pointer
      // through.
      if (auto* img = dynamic_cast<Image*>(w); img && img->modal)
        out.push_back(PlacedWidget{w, ScreenRect{0.f, 0.f, layout.width(), layout.height()}, depth, true});
      out.push_back(PlacedWidget{w, remap(layout.place(w->rect)), depth});
    }
  // The remap is passed by value, so one child's move never reaches its siblings.
  for (GameObject* child : o.children()) collectFrom(*child, layout, depth + 1, remap, out);
}

// The control that takes a pointer landing on `w`'s object.
Widget* controlFor(const Widget& w) {
  const GameObject& o = w.object();
  auto usable = [](Widget* c) { return c && c->isActiveAndEnabled() ? c : nullptr; };
  // The order is the priority: a usable button is taken before a slider is even looked for. A
  // disabled control is passed over and the next kind is tried.
  if (auto* c = usable(o.getInParent<Button>())) return c;
  if (auto* c = usable(o.getInParent<Slider>())) return c;
  if (auto* c = usable(o.getInParent<Scrollbar>())) return c;
  if (auto* c = usable(o.getInParent<InputField>())) return c;
  return nullptr;
}

}  // namespace

UiLayout::UiLayout(float screenWidth, float screenHeight, SafeInsets insets,
                   const ControlArrangement* arrangement)
    : width_(std::max(screenWidth, 1.f)), height_(std::max(screenHeight, 1.f)), arrangement_(arrangement) {
  // Insets that would leave no room are ignored rather than trusted.
  auto inset = [](float v, float extent) { return std::isfinite(v) ? std::clamp(v, 0.f, extent * 0.25f) : 0.f; };
  // Each inset is held to a quarter of its side, so the safe area keeps at least half of the width
  // and height. On a screen 1000 wide an inset of 400 counts as 250; one that is not finite counts
  // as 0.
  const float l = inset(insets.left, width_), r = inset(insets.right, width_);
  const float b = inset(insets.bottom, height_), t = inset(insets.top, height_);
  safe_ = ScreenRect{l, b, width_ - l - r, height_ - b - t};
  // Without insets, 2400 by 1080 gives min(1, 1.25) = 1 and 1440 by 1080 gives min(1, 0.75) =
  // 0.75.
  scale_ = std::min(safe_.h / kReferenceHeight, safe_.w / kReferenceWidth);
}

ScreenRect UiLayout::place(const UiRect& r) const {
  auto axis = [&](float anchor, float offset, float size, float stretch, float from, float extent,
                  float screen) {
    float length = size * scale_ + stretch * screen;
    // A stretched rect measures from the screen's edge, so a backdrop
    // reaches under the notch; everything else from the safe area's.
    float centre = stretch != 0.f ? anchor * screen : from + anchor * extent;
    // On a 1920 by 1080 screen without insets, anchor 0.5, offset 100 and size 200 give centre
    // 1060, so the rect starts at 960.
    centre += offset * scale_;
    return std::pair{centre - length * 0.5f, length};
  };
  // Each axis chooses its own base: a header bar with stretch {1,0} takes x from the whole screen
  // but y from the safe area.
  auto [x, w] = axis(r.anchor.x, r.offset.x, r.size.x, r.stretch.x, safe_.x, safe_.w, width_);
  auto [y, h] = axis(r.anchor.y, r.offset.y, r.size.y, r.stretch.y, safe_.y, safe_.h, height_);
  return ScreenRect{x, y, w, h};
}

int UiLayout::shapeKey() const {
  // Measured on the whole screen, not the safe area, so a change of insets does not lose the
  // player's offsets.
  const int aspect = ControlArrangement::aspectOf(width_, height_);
  return arrangement_ && arrangement_->leftHanded ? -aspect : aspect;
}

ScreenRect UiLayout::placeArranged(const UiRect& rect, std::string_view control) const {
  if (!arrangement_) return place(rect);
  UiRect r = rect;
  if (arrangement_->leftHanded) {
    // Anchor 0.9 with offset -40 becomes anchor 0.1 with offset 40, the same distance from the
    // other side.
    r.anchor.x = 1.f - r.anchor.x;
    r.offset.x = -r.offset.x;
  }
  if (!rect.arranged) return place(r);
  r.size *= arrangement_->controlScale();
  // Added after the mirroring and not mirrored itself, because shapeKey() already picks the
  // offsets of the current hand. It is in reference pixels, so it must go in before place() scales
  // it.
  if (auto moved = arrangement_->offset(control, shapeKey())) r.offset += *moved;
  ScreenRect p = place(r);
  // However it was moved, a control stays whole inside the safe area.
  p.x = std::clamp(p.x, safe_.x, std::max(safe_.x, safe_.x + safe_.w - p.w));
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires; a
  // control taller than the safe area then sits at its bottom edge.
  p.y = std::clamp(p.y, safe_.y, std::max(safe_.y, safe_.y + safe_.h - p.h));
  return p;
}

std::vector<PlacedWidget> UiLayout::collect(const World& world) const {
  std::vector<PlacedWidget> out;
  for (GameObject* root : world.roots())
    if (root->name() == "Canvas") collectFrom(*root, *this, 0, Remap{}, out);
  return out;
}

std::vector<PlacedWidget> UiLayout::collectUnder(const GameObject& root) const {
  std::vector<PlacedWidget> out;
  collectFrom(root, *this, 0, Remap{}, out);
  return out;
}

Widget* UiLayout::hitTest(const std::vector<PlacedWidget>& placed, Vec2 point, bool* swallowed) {
  if (swallowed) *swallowed = false;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!it->rect.contains(point)) continue;
    // Tested before controlFor(), because a scrim entry carries the modal image's own widget and a
    // control found through it would otherwise answer.
    if (it->scrim) {
      if (swallowed) *swallowed = true;
      return nullptr;
    }
    if (Widget* control = controlFor(*it->widget)) return control;
    // Reached only when no control was found, so even a transparent image can still press its
    // button. An image that stops the pointer here leaves `swallowed` false; anything else lets
    // the search go on below.
    if (dynamic_cast<Image*>(it->widget) && it->widget->color.a > 0.01f) return nullptr;
  }
  return nullptr;
}

}  // namespace sniper
