// Building blocks the menu scenes are put together from: the root canvas,
// panels, labels, buttons bound to a script's operation, sliders, and the
// loading-screen loader with its progress bar. Layout is in reference pixels
// of the 1920x1080 canvas (UiRect); every widget gets a rect.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace sniper {
class SceneLoader;
class World;
}  // namespace sniper

namespace sniper::menus {

namespace palette {
inline constexpr Color backdrop{0.06f, 0.08f, 0.10f, 1.f};
inline constexpr Color sky{0.1f, 0.1f, 0.22f, 1.f};  // the painted backdrop's zenith
inline constexpr Color panel{0.10f, 0.13f, 0.16f, 0.94f};
inline constexpr Color dialog{0.14f, 0.17f, 0.21f, 1.f};
inline constexpr Color button{0.78f, 0.55f, 0.16f, 1.f};
inline constexpr Color quietButton{0.26f, 0.31f, 0.36f, 1.f};
inline constexpr Color text{0.95f, 0.95f, 0.92f, 1.f};
inline constexpr Color gold{1.f, 0.82f, 0.25f, 1.f};
inline constexpr Color caption{0.66f, 0.7f, 0.76f, 1.f};
inline constexpr Color lock{0.f, 0.f, 0.f, 0.65f};
inline constexpr Color good{0.30f, 0.75f, 0.35f, 1.f};
}  // namespace palette

// A rect anchored at (ax, ay) of the screen, moved by (ox, oy) pixels.
inline UiRect rectAt(float ax, float ay, float ox, float oy, float w, float h) {
  return UiRect{Vec2{ax, ay}, Vec2{ox, oy}, Vec2{w, h}};
}
// Centred on the screen, moved by (ox, oy).
inline UiRect centred(float ox, float oy, float w, float h) {
  return rectAt(0.5f, 0.5f, ox, oy, w, h);
}
inline UiRect fullScreen() { return UiRect::fullScreen(); }
inline UiRect fullWidth(float ay, float oy, float h) { return UiRect::fullWidth(ay, oy, h); }

// The scene's root "Canvas".
GameObject& canvas(World& w);
// A dialog: an opaque panel that, while shown, dims what lies behind it and
// takes every press that misses its own controls.
GameObject& dialog(World& w, GameObject& parent, std::string name, UiRect rect, bool shown = false);
// A full-screen painted backdrop (a dusk sky over a town's skyline) that
// covers the whole screen, banner strips included.
GameObject& backdrop(World& w, GameObject& parent, std::string name, bool shown = true);
// An object with a background image.
GameObject& panel(World& w, GameObject& parent, std::string name, UiRect rect,
                  Color color = palette::panel, bool shown = true);
Text& label(World& w, GameObject& parent, std::string name, std::string text, UiRect rect,
            float fontSize = 36.f, Color color = palette::text);
// The coin balance in gold, kept on the saved balance as it changes.
Text& balanceLabel(World& w, GameObject& parent, UiRect rect, float fontSize);
// A button (image + button) whose first child "Label" carries its caption,
// its click bound to `operation` of `target` (with `argument`, if any).
Button& button(World& w, GameObject& parent, std::string name, std::string caption,
               UiRect rect, Script& target, std::string operation,
               std::string argument = {}, Color color = palette::button);
// Makes `o` such a button; the caption (none when empty) is `captionSize`
// high (0: 45% of the button's height) in `captionColor`.
Button& makeButton(World& w, GameObject& o, std::string caption, UiRect rect, Script& target,
                   std::string operation, std::string argument = {}, Color color = palette::button,
                   float captionSize = 0.f, Color captionColor = palette::text);
Slider& slider(World& w, GameObject& parent, std::string name, UiRect rect, float minValue,
               float maxValue, float value);
// The loading-screen loader of a scene: a hidden full-screen loading
// screen with a title and a progress bar, and the loader that shows it.
SceneLoader& sceneLoader(World& w, GameObject& canvasRoot);

}  // namespace sniper::menus
