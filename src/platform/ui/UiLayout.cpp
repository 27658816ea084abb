// Canvas layout and pointer hit testing.
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sniper {
namespace {

void collectFrom(const GameObject& o, const UiLayout& layout, int depth,
                 std::vector<PlacedWidget>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->isActiveAndEnabled()) {
      if (auto* img = dynamic_cast<Image*>(w); img && img->modal)
        out.push_back(PlacedWidget{w, ScreenRect{0.f, 0.f, layout.width(), layout.height()}, depth, true});
      out.push_back(PlacedWidget{w, layout.place(w->rect), depth});
    }
  for (GameObject* child : o.children()) collectFrom(*child, layout, depth + 1, out);
}

// The control that takes a pointer landing on `w`'s object.
Widget* controlFor(const Widget& w) {
  const GameObject& o = w.object();
  auto usable = [](Widget* c) { return c && c->isActiveAndEnabled() ? c : nullptr; };
  if (auto* c = usable(o.getInParent<Button>())) return c;
  if (auto* c = usable(o.getInParent<Slider>())) return c;
  if (auto* c = usable(o.getInParent<Scrollbar>())) return c;
  if (auto* c = usable(o.getInParent<InputField>())) return c;
  return nullptr;
}

}  // namespace

UiLayout::UiLayout(float screenWidth, float screenHeight, float bottomInset, float topInset)
    : width_(std::max(screenWidth, 1.f)),
      height_(std::max(screenHeight, 1.f)),
      bottom_(std::clamp(bottomInset, 0.f, height_ * 0.25f)),
      top_(std::clamp(topInset, 0.f, height_ * 0.25f)),
      scale_(std::min((height_ - bottom_ - top_) / kReferenceHeight, width_ / kReferenceWidth)) {}

ScreenRect UiLayout::place(const UiRect& r) const {
  float w = r.size.x * scale_;
  float h = r.size.y * scale_;
  float cx = r.anchor.x * width_ + r.offset.x * scale_;
  float cy = bottom_ + r.anchor.y * (height_ - bottom_ - top_) + r.offset.y * scale_;
  return ScreenRect{cx - w * 0.5f, cy - h * 0.5f, w, h};
}

std::vector<PlacedWidget> UiLayout::collect(const World& world) const {
  std::vector<PlacedWidget> out;
  for (GameObject* root : world.roots())
    if (root->name() == "Canvas") collectFrom(*root, *this, 0, out);
  return out;
}

std::vector<PlacedWidget> UiLayout::collectUnder(const GameObject& root) const {
  std::vector<PlacedWidget> out;
  collectFrom(root, *this, 0, out);
  return out;
}

Widget* UiLayout::hitTest(const std::vector<PlacedWidget>& placed, Vec2 point, bool* swallowed) {
  if (swallowed) *swallowed = false;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!it->rect.contains(point)) continue;
    if (it->scrim) {
      if (swallowed) *swallowed = true;
      return nullptr;
    }
    if (Widget* control = controlFor(*it->widget)) return control;
    if (dynamic_cast<Image*>(it->widget) && it->widget->color.a > 0.01f) return nullptr;
  }
  return nullptr;
}

}  // namespace sniper
