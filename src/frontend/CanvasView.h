// The scenes' UI on screen: draws every widget of the canvases in hierarchy
// order (images, text, buttons, sliders, scroll bars, input fields) and
// turns the pointer and the keyboard into widget events: a click on a
// button, a drag of a slider or scroll bar, focus and typing in an input
// field. It changes widgets only through their own event calls. The widget
// list is refreshed once per frame, before input is handled and drawn.
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "frontend/UiPainter.h"
#include "platform/services/AssetManifest.h"
#include "platform/core/Component.h"
#include "platform/ui/ControlArrangement.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

class UiMeshCache;
class World;

class CanvasView {
 public:
  // `only`, when given, limits the widgets to that subtree (a cinematic's
  // overlay); `nothing` shows none at all.
  void refresh(const World& world, const UiLayout& layout, const GameObject* only = nullptr,
               bool nothing = false);
  // The player's arrangement of the controls (optional): in its edit mode a
  // press on a control the player arranges drags it instead of using it.
  void arrange(ControlArrangement* arrangement) {
    arrangement_ = arrangement;
    if (!arrangement || !arrangement->editing) arranging_ = {};
  }
  const std::vector<PlacedWidget>& placed() const { return placed_; }
  const UiLayout& layout() const { return layout_; }

  // Brings the meshes of the placed widgets that have mesh modifiers (a
  // gradient) up to date, running the modifiers; called before draw().
  void prepareMeshes(UiMeshCache& meshes) const;
  // `meshes` supplies the recoloured meshes prepareMeshes() built; without
  // it texts take their own colour. Builds nothing.
  void draw(UiPainter& painter, double realTime, const UiMeshCache* meshes = nullptr) const;
  // An active image whose sprite names a scope (the scene's own overlay).
  bool showsScopeImage() const;

  // Pointer in screen pixels (origin bottom left). True when a control
  // took the press (a touch control must not see it then).
  bool pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);
  void hover(Vec2 p) { hover_ = p; }
  bool pressing() const { return pressed_.get() != nullptr; }

  // Controls the player let go of in the edit mode.
  std::vector<ControlDrop> takeDrops() { return std::exchange(drops_, {}); }
  // The object of the arranged control at `p`, if any.
  GameObject* arrangedAt(Vec2 p) const;

  // Keyboard into the focused input field.
  bool typing() const { return focused_.get() != nullptr; }
  void typeCharacter(char32_t c);
  void backspace();
  void submit();
  void unfocus() { focused_ = {}; }

  // The manifest's entry of a sprite; null when the manifest lacks it.
  static const SpriteAsset* spriteAsset(const World& world, std::string_view sprite);
  // Whether the sprite is drawn as the rifle scope (by the window itself).
  static bool isScopeSprite(const World& world, std::string_view sprite);
  // The rifle scope's view: black outside a circle, with a reticle.
  static void drawScope(UiPainter& painter, const ScreenRect& r, bool highContrast = false);
  // The radius of the round opening drawScope(r) leaves in its black.
  static float scopeRadius(const ScreenRect& r);
  // The square around the round opening drawScope(r) leaves in its black.
  static ScreenRect scopeOpening(const ScreenRect& r);
  // The opening of a scope image that covers all of `screen`, when one is
  // placed: the 3D view shows nowhere else.
  std::optional<ScreenRect> coveringScopeOpening(const ScreenRect& screen) const;

  // The first active, interactable button on `root` or below it.
  static Button* firstButtonUnder(GameObject& root);
  // The first active, interactable button bound to `operation`.
  static Button* buttonFor(const World& world, std::string_view operation);

 private:
  void drag(Widget& w, Vec2 p);
  const PlacedWidget* placement(const Widget* w) const;
  void drawWidget(UiPainter& painter, const PlacedWidget& pw, double realTime, const UiMeshCache* meshes) const;

  bool isScope(const Image& img) const;

  const World* world_ = nullptr;
  UiLayout layout_{1920.f, 1080.f};
  std::vector<PlacedWidget> placed_;
  Ref<Widget> pressed_;
  Ref<InputField> focused_;
  ControlArrangement* arrangement_ = nullptr;
  ObjRef arranging_;  // the control being dragged in the edit mode
  std::optional<Vec2> arrangingFrom_;
  Vec2 arrangingLast_{0.f};
  std::vector<ControlDrop> drops_;
  Vec2 hover_{-1.f, -1.f};
};

}  // namespace sniper
