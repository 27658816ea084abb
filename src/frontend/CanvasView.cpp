// Widget drawing and widget events from the pointer and keyboard.
#include "frontend/CanvasView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "frontend/FontAtlas.h"
#include "platform/core/Engine.h"
#include "platform/ui/ControlArrangement.h"
#include "platform/ui/UiMesh.h"
#include "platform/core/World.h"

namespace sniper {
namespace {

// The width of the widest word of `utf8` (words part at spaces and line
// breaks) at `px`.
float widestWord(const UiPainter& p, std::string_view utf8, float px) {
  float widest = 0.f;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    std::size_t end = utf8.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = utf8.size();
    if (end > start) widest = std::max(widest, p.textWidth(utf8.substr(start, end - start), px));
    start = end + 1;
  }
  return widest;
}

Color mixColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
const std::string kBarSprite = "bar";
// What shows for a sprite name nobody drew (the sprite test catches them).
const std::string kMissingSprite = "missing";
// The drawing the window paints itself: the rifle scope's mask and reticle.
constexpr std::string_view kScopeDrawing = "scope";

// Lead byte first, then six bits per continuation byte. U+00E9 takes the second branch: 0xc0 | 3
// gives 0xc3, and 0x80 | 0x29 gives 0xa9.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  return out;
}

bool hasModifier(const Widget& w) {
  for (const auto& comp : w.object().components())
    if (auto* m = dynamic_cast<MeshModifier*>(comp.get()); m && m->isActiveAndEnabled()) return true;
  return false;
}

// Corner colours of every quad of the widget's mesh after its modifiers (a
// gradient), or nothing when no modifier is on the widget's object.
std::optional<std::vector<UiPainter::GlyphColors>> modifiedColors(const Widget& w, const UiMeshCache* meshes) {
  if (!meshes || !hasModifier(w)) return std::nullopt;
  const UiMesh* built = meshes->built(w);
  if (!built) return std::nullopt;
  const UiMesh& mesh = *built;
  // Corner colours of quad q are vertices 4q..4q+3 (bottom left first).
  auto color = [](const Color32& k) { return Color{k.r / 255.f, k.g / 255.f, k.b / 255.f, k.a / 255.f}; };
  std::vector<UiPainter::GlyphColors> colors;
  for (std::size_t q = 0; q + 3 < mesh.vertexCount(); q += 4)
    colors.push_back({color(mesh.vertex(q).color), color(mesh.vertex(q + 1).color),
                      color(mesh.vertex(q + 2).color), color(mesh.vertex(q + 3).color)});
  return colors;
}

}  // namespace

float CanvasView::scopeRadius(const ScreenRect& r) { return std::min(r.w, r.h) * 0.48f; }

ScreenRect CanvasView::scopeOpening(const ScreenRect& r) {
  Vec2 c = r.centre();
  float radius = scopeRadius(r);
  return {c.x - radius, c.y - radius, 2.f * radius, 2.f * radius};
}

std::optional<ScreenRect> CanvasView::coveringScopeOpening(const ScreenRect& screen) const {
  for (const auto& pw : placed_) {
    const ScreenRect& r = pw.rect;
    auto* img = dynamic_cast<const Image*>(pw.widget);
    // A scope image is drawn over the whole screen (see drawWidget).
    if (img && isScope(*img) && img->color.a > 0.f && r.w > 0.f && r.h > 0.f)
      return scopeOpening(screen);
  }
  return std::nullopt;
}

void CanvasView::drawScope(UiPainter& p, const ScreenRect& r, bool highContrast) {
  Vec2 c = r.centre();
  float radius = scopeRadius(r);
  p.scopeMask(r, c, radius);
  float t = std::max(1.5f, radius * 0.006f);
  // High contrast: every mark gets a white halo, so the reticle reads on dark
  // ground as on bright sky, and a larger centre dot.
  const float halo = highContrast ? std::max(1.5f, t * 0.8f) : 0.f;
  const Color line{0.f, 0.f, 0.f, highContrast ? 1.f : 0.9f};
  const Color white{1.f, 1.f, 1.f, 0.95f};
  auto bar = [&](ScreenRect b) {
    if (halo > 0.f) p.rect({b.x - halo, b.y - halo, b.w + 2.f * halo, b.h + 2.f * halo}, white);
    p.rect(b, line);
  };
  auto dot = [&](Vec2 at, float size, Color col) {
    if (halo > 0.f) p.disc(at, size + halo, white);
    p.disc(at, size, col);
  };
  // Thick outer posts and a fine centre cross, as on a hunting reticle.
  bar({c.x - radius, c.y - t * 2.f, radius * 0.6f, t * 4.f});
  bar({c.x + radius * 0.4f, c.y - t * 2.f, radius * 0.6f, t * 4.f});
  bar({c.x - t * 2.f, c.y - radius, t * 4.f, radius * 0.6f});
  bar({c.x - radius, c.y - t * 0.5f, radius * 2.f, t});
  bar({c.x - t * 0.5f, c.y - radius * 0.4f, t, radius * 1.4f});
  for (int k = 1; k <= 4; ++k) {
    float d = radius * 0.08f * k;
    for (Vec2 at : {Vec2(c.x + d, c.y), Vec2(c.x - d, c.y), Vec2(c.x, c.y - d)}) dot(at, t * 1.6f, line);
  }
  dot(c, t * (highContrast ? 2.f : 1.2f), Color{0.9f, 0.1f, 0.05f, highContrast ? 1.f : 0.9f});
}

const SpriteAsset* CanvasView::spriteAsset(const World& world, std::string_view sprite) {
  const auto* manifest = world.engine().findService<AssetManifest>();
  return manifest ? manifest->sprite(sprite) : nullptr;
}

bool CanvasView::isScopeSprite(const World& world, std::string_view sprite) {
  const SpriteAsset* a = spriteAsset(world, sprite);
  return a && a->drawing == kScopeDrawing;
}

bool CanvasView::isScope(const Image& img) const { return world_ && isScopeSprite(*world_, img.sprite); }

void CanvasView::refresh(const World& world, const UiLayout& layout, const GameObject* only,
                         bool nothing) {
  world_ = &world;
  layout_ = layout;
  if (nothing) placed_.clear();
  else if (only) placed_ = layout.collectUnder(*only);
  else placed_ = layout.collect(world);
}

Button* CanvasView::firstButtonUnder(GameObject& root) {
  for (Button* b : root.getAllInChildren<Button>(false))
    if (b->interactable && b->isActiveAndEnabled()) return b;
  return nullptr;
}

GameObject* CanvasView::arrangedAt(Vec2 p) const {
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
    if (!it->rect.contains(p)) continue;
    for (GameObject* o = &it->widget->object(); o; o = o->parent())
      for (const auto& c : o->components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->rect.arranged) return o;
  }
  return nullptr;
}

const PlacedWidget* CanvasView::placement(const Widget* w) const {
  for (const auto& pw : placed_)
    if (pw.widget == w) return &pw;
  return nullptr;
}

bool CanvasView::showsScopeImage() const {
  return std::any_of(placed_.begin(), placed_.end(), [this](const PlacedWidget& pw) {
    auto* img = dynamic_cast<Image*>(pw.widget);
    return img && img->color.a > 0.f && isScope(*img);
  });
}

// Searches the world rather than placed_, so it does not depend on refresh. Returns null when no
// usable button carries the operation.
Button* CanvasView::buttonFor(const World& world, std::string_view operation) {
  for (Button* b : world.findAll<Button>()) {
    if (!b->interactable || !b->isActiveAndEnabled()) continue;
    for (const auto& binding : b->onClick)
      if (binding.operation == operation) return b;
  }
  return nullptr;
}

bool CanvasView::pointerDown(Vec2 p) {
  if (arrangement_ && arrangement_->editing) {
    if (GameObject* control = arrangedAt(p)) {
      arranging_ = control->ref();
      arrangingFrom_ = arrangement_->offset(control->name(), layout_.shapeKey());
      arrangingLast_ = p;
      return true;
    }
  }
  bool swallowed = false;
  Widget* hit = UiLayout::hitTest(placed_, p, &swallowed);
  if (!hit) {
    focused_ = {};
    return swallowed;  // a dialog's dim takes the press: nothing behind it sees it
  }
  pressed_ = Ref<Widget>(hit);
  if (auto* field = dynamic_cast<InputField*>(hit)) {
    focused_ = Ref<InputField>(field);
  } else {
    focused_ = {};
    drag(*hit, p);
  }
  return true;
}

void CanvasView::pointerMove(Vec2 p) {
  hover_ = p;
  if (GameObject* control = arranging_.get(); control && arrangement_) {
    const int key = layout_.shapeKey();
    const Vec2 was = arrangement_->offset(control->name(), key).value_or(Vec2(0.f));
    arrangement_->setOffset(control->name(), key, was + (p - arrangingLast_) / std::max(layout_.scale(), 1e-6f));
    arrangingLast_ = p;
    return;
  }
  if (Widget* w = pressed_.get()) drag(*w, p);
}

void CanvasView::pointerUp(Vec2 p) {
  if (GameObject* control = arranging_.get()) {
    drops_.push_back({control->name(), layout_.shapeKey(), arrangingFrom_});
    arranging_ = {};
    return;
  }
  Widget* w = pressed_.get();
  pressed_ = {};
  if (!w) return;
  // A button clicks when the pointer is let go over it, as players expect.
  if (auto* button = dynamic_cast<Button*>(w))
    if (UiLayout::hitTest(placed_, p) == button) button->click();
}

void CanvasView::drag(Widget& w, Vec2 p) {
  const PlacedWidget* pw = placement(&w);
  if (!pw || !w.isActiveAndEnabled()) return;
  const ScreenRect& r = pw->rect;
  if (auto* slider = dynamic_cast<Slider*>(&w)) {
    // A slider taller than wide runs from the bottom up.
    const bool vertical = r.h > r.w;
    float t = vertical ? (p.y - r.y) / std::max(r.h, 1.f) : (p.x - r.x) / std::max(r.w, 1.f);
    t = std::clamp(t, 0.f, 1.f);
    float v = slider->minValue + t * (slider->maxValue - slider->minValue);
    if (v != slider->value) slider->setValue(v, true);
  } else if (auto* bar = dynamic_cast<Scrollbar*>(&w)) {
    bool vertical = r.h > r.w;
    float t = vertical ? (p.y - r.y) / std::max(r.h, 1.f) : (p.x - r.x) / std::max(r.w, 1.f);
    t = std::clamp(t, 0.f, 1.f);
    if (t != bar->value) bar->setValue(t, true);
  }
}

void CanvasView::typeCharacter(char32_t c) {
  // Codes below 32 are control characters and are dropped. The field receives its complete new
  // text, not just the added character.
  if (InputField* f = focused_.get(); f && c >= 32) f->type(f->text + utf8(c));
}

void CanvasView::backspace() {
  InputField* f = focused_.get();
  if (!f || f->text.empty()) return;
  std::string t = f->text;
  // Steps back over continuation bytes (10xxxxxx) to remove a whole character: for the bytes c3
  // a9, cut moves from a9 to c3 and both go.
  std::size_t cut = t.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xc0) == 0x80) --cut;
  f->type(t.substr(0, cut));
}

void CanvasView::submit() {
  if (InputField* f = focused_.get()) {
    // Focus is dropped first, so typing() is already false during the field's own submit.
    focused_ = {};
    f->submit();
  }
}

void CanvasView::prepareMeshes(UiMeshCache& meshes) const {
  for (const auto& pw : placed_)
    if (pw.widget && !pw.scrim && (dynamic_cast<const Image*>(pw.widget) || dynamic_cast<const Text*>(pw.widget)) &&
        hasModifier(*pw.widget))
      meshes.mesh(*pw.widget);
}

void CanvasView::draw(UiPainter& painter, double realTime, const UiMeshCache* meshes) const {
  for (const auto& pw : placed_) drawWidget(painter, pw, realTime, meshes);
}

void CanvasView::drawWidget(UiPainter& p, const PlacedWidget& pw, double realTime,
                            const UiMeshCache* meshes) const {
  const ScreenRect& r = pw.rect;
  const Color c = pw.widget->color;
  const float s = layout_.scale();
  const float border = std::max(1.f, 3.f * s);

  if (pw.scrim) {
    p.sprite("scrim", r, Color{0.f, 0.f, 0.f, 0.62f});
    return;
  }
  if (auto* img = dynamic_cast<Image*>(pw.widget)) {
    if (c.a <= 0.f) return;  // a hit area that draws nothing
    // A filled image without a sprite of its own is a bar.
    const std::string& name = img->sprite.empty() && img->filled ? kBarSprite : img->sprite;
    const SpriteAsset* sprite = world_ ? spriteAsset(*world_, name) : nullptr;
    if (sprite && sprite->drawing == kScopeDrawing) {
      // The scope is the whole screen, whatever strip the canvas leaves out.
      drawScope(p, ScreenRect{0.f, 0.f, layout_.width(), layout_.height()},
                arrangement_ && arrangement_->highContrastReticle);
      return;
    }
    auto colors = modifiedColors(*img, meshes);
    Color tint = colors && !colors->empty() ? colors->front()[0] : c;
    if (sprite) tint = {tint.r * sprite->tint.r, tint.g * sprite->tint.g, tint.b * sprite->tint.b, tint.a * sprite->tint.a};
    // Some drawings cover the whole screen wherever their widget sits.
    const bool fills = sprite && std::find(spriteart::kFillTheScreen.begin(), spriteart::kFillTheScreen.end(),
                                           sprite->drawing) != spriteart::kFillTheScreen.end();
    const ScreenRect box = fills ? ScreenRect{0.f, 0.f, layout_.width(), layout_.height()} : r;
    // A name the manifest lacks (the scene load reported it) shows the missing drawing.
    if (!sprite || !p.sprite(sprite->drawing, box, tint, img->filled ? img->fillAmount : 1.f))
      p.sprite(kMissingSprite, box, tint);
  } else if (auto* text = dynamic_cast<Text*>(pw.widget)) {
    auto colors = modifiedColors(*text, meshes);
    float px = text->fontSize * s;
    // Larger text, as far as a one-line text still fits its box.
    if (const float k = arrangement_ ? arrangement_->textScale() : 1.f; k > 1.f) {
      const float wide = p.textWidth(text->text, px);
      const bool oneLine = text->text.find('\n') == std::string::npos && wide <= r.w;
      px = oneLine && wide > 0.f ? std::min(px * k, px * r.w / wide) : px * k;
    }
    // A word wider than its box (a caption on a small button) would spill
    // over the box's rim, since only spaces wrap: such text is drawn smaller,
    // leaving a margin inside the rim.
    const float room = r.w * 0.86f;
    if (const float word = widestWord(p, text->text, px); word > room && room > 0.f) px *= room / word;
    p.text(text->text, r, px, c, TextAlign::Centre, true, colors ? &*colors : nullptr);
  } else if (auto* button = dynamic_cast<Button*>(pw.widget)) {
    if (c.a <= 0.f) return;  // an invisible hit area (a switch's, the SKIP screen's)
    bool down = pressed_.get() == button && UiLayout::hitTest(placed_, hover_) == button;
    bool over = UiLayout::hitTest(placed_, hover_) == button;
    float alpha = button->interactable ? c.a : c.a * 0.45f;
    // A button whose object carries an image is drawn by that image; a bare
    // one gets the button drawing. Either way hover lightens and a press
    // darkens it.
    if (!button->object().get<Image>()) p.sprite("button", r, withAlpha(c, alpha));
    const Color state = down ? Color{0.f, 0.f, 0.f, 0.28f * alpha} : Color{1.f, 1.f, 1.f, over ? 0.1f * alpha : 0.f};
    if (state.a > 0.f) spriteart::roundedRect(p, r, spriteart::cornerRadius(r), state);
    if (!button->interactable) spriteart::roundedRect(p, r, spriteart::cornerRadius(r), Color{0.f, 0.f, 0.f, 0.35f});
  } else if (auto* slider = dynamic_cast<Slider*>(pw.widget)) {
    float range = slider->maxValue - slider->minValue;
    float t = range != 0.f ? std::clamp((slider->value - slider->minValue) / range, 0.f, 1.f) : 0.f;
    const bool vertical = r.h > r.w;
    ScreenRect track = vertical ? ScreenRect{r.x + r.w * 0.3f, r.y, r.w * 0.4f, r.h}
                                : ScreenRect{r.x, r.y + r.h * 0.3f, r.w, r.h * 0.4f};
    p.rect(track, Color{0.f, 0.f, 0.f, 0.55f * c.a});
    p.rect(vertical ? ScreenRect{track.x, track.y, track.w, track.h * t}
                    : ScreenRect{track.x, track.y, track.w * t, track.h}, c);
    p.outline(track, std::max(1.f, s * 1.5f), withAlpha(c, c.a * 0.8f));
    // A slider nobody listens to is a progress bar (the loading screen's):
    // it gets no handle.
    if (!slider->onValueChanged.empty()) {
      // The handle travels inside the slider's rect, so nothing of it spills
      // over what lies beside the slider.
      const float radius = std::min(r.w, r.h) * 0.45f;
      const Vec2 handle = vertical ? Vec2{r.x + r.w * 0.5f, r.y + radius + (r.h - 2.f * radius) * t}
                                   : Vec2{r.x + radius + (r.w - 2.f * radius) * t, r.y + r.h * 0.5f};
      p.disc(handle, radius, mixColor(c, Color{1, 1, 1, c.a}, 0.5f));
    }
  } else if (auto* bar = dynamic_cast<Scrollbar*>(pw.widget)) {
    p.rect(r, Color{0.f, 0.f, 0.f, 0.4f * c.a});
    float v = std::clamp(bar->value, 0.f, 1.f);
    if (r.h > r.w) {
      float hs = r.h * 0.2f;
      p.rect({r.x, r.y + v * (r.h - hs), r.w, hs}, c);
    } else {
      // Filled up to the handle, so a switch reads at a glance: lit when
      // on (handle right), dark when off (handle left).
      float ws = r.w * 0.2f;
      p.rect({r.x, r.y, v * (r.w - ws) + ws, r.h}, withAlpha(c, c.a * 0.45f));
      p.rect({r.x + v * (r.w - ws), r.y, ws, r.h}, c);
      // A switch at rest also says which way it is, in the part the handle
      // left free, for players who cannot tell the lit from the dark.
      if (v == 0.f || v == 1.f)
        p.text(v == 1.f ? "ON" : "OFF", {v == 1.f ? r.x : r.x + ws, r.y, r.w - ws, r.h}, r.h * 0.5f,
               Color{1.f, 1.f, 1.f, 0.9f * c.a});
    }
    p.outline(r, std::max(1.f, s * 1.5f), withAlpha(c, c.a * 0.8f));
  } else if (auto* field = dynamic_cast<InputField*>(pw.widget)) {
    bool focused = focused_.get() == field;
    p.rect(r, Color{0.04f, 0.05f, 0.07f, 0.85f * c.a});
    p.outline(r, focused ? border * 1.5f : border, focused ? c : withAlpha(c, c.a * 0.6f));
    float px = r.h * 0.5f;
    float pad = r.h * 0.25f;
    ScreenRect inner{r.x + pad, r.y, r.w - 2 * pad, r.h};
    p.text(field->text, inner, px, Color{1.f, 1.f, 1.f, c.a}, TextAlign::Left, false);
    if (focused && std::fmod(realTime, 1.0) < 0.6) {
      float x = inner.x + std::min(p.textWidth(field->text, px), inner.w);
      p.rect({x + 1.f, r.y + r.h * 0.2f, std::max(1.f, 2.f * s), r.h * 0.6f}, Color{1.f, 1.f, 1.f, c.a});
    }
  }
}

}  // namespace sniper
