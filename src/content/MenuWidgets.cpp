// Widget construction for the menu scenes.
#include "content/MenuWidgets.h"

#include "menus/BalanceText.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace sniper::menus {

GameObject& canvas(World& w) {
  GameObject& root = w.create("Canvas");
  Image& bg = root.add<Image>();
  bg.rect = fullScreen();
  bg.color = Color{0.f, 0.f, 0.f, 0.f};  // the canvas itself draws nothing
  return root;
}

// The common base of backdrop() and dialog(). It sets the sprite "panel", which callers may
// replace afterwards through the Image, as backdrop() does.
GameObject& panel(World& w, GameObject& parent, std::string name, UiRect rect, Color color,
                  bool shown) {
  GameObject& o = w.create(std::move(name), &parent);
  Image& image = o.add<Image>();
  image.rect = rect;
  image.color = color;
  image.sprite = "panel";
  o.setActive(shown);
  return o;
}

// The Image can be used without a null check because panel() adds one to each object it makes.
GameObject& backdrop(World& w, GameObject& parent, std::string name, bool shown) {
  GameObject& o = panel(w, parent, std::move(name), fullScreen(), palette::sky, shown);
  o.get<Image>()->sprite = "backdrop";
  return o;
}

// Only the modal flag sets a dialog apart from a panel; without it, presses beside its buttons
// could reach the controls behind.
GameObject& dialog(World& w, GameObject& parent, std::string name, UiRect rect, bool shown) {
  GameObject& o = panel(w, parent, std::move(name), rect, palette::dialog, shown);
  o.get<Image>()->modal = true;
  return o;
}

Text& label(World& w, GameObject& parent, std::string name, std::string text, UiRect rect,
            float fontSize, Color color) {
  GameObject& o = w.create(std::move(name), &parent);
  Text& t = o.add<Text>(std::move(text));
  t.rect = rect;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

Text& balanceLabel(World& w, GameObject& parent, UiRect rect, float fontSize) {
  Text& t = label(w, parent, "Coins", "0", rect, fontSize, palette::gold);
  // The script goes on the text's own object, so it can find the text there; the "0" is just the
  // first content.
  t.object().add<BalanceText>();
  return t;
}

Button& button(World& w, GameObject& parent, std::string name, std::string caption,
               UiRect rect, Script& target, std::string operation, std::string argument,
               Color color) {
  // Creates the object and leaves the rest to makeButton, so a button made either way is built
  // alike.
  return makeButton(w, w.create(std::move(name), &parent), std::move(caption), rect, target,
                    std::move(operation), std::move(argument), color);
}

// The image draws the button and the Button component takes the press; both get the same rect, so
// the visible and the pressable area agree.
Button& makeButton(World& w, GameObject& o, std::string caption, UiRect rect, Script& target,
                   std::string operation, std::string argument, Color color, float captionSize,
                   Color captionColor) {
  Image& image = o.add<Image>();
  image.rect = rect;
  image.color = color;
  image.sprite = "button";
  Button& b = o.add<Button>();
  b.rect = rect;
  b.color = color;
  b.onClick.push_back({Ref<Script>(&target), std::move(operation), std::move(argument)});
  // A 110-high button gets a caption of 110 * 0.45 = 49.5 unless a size is given. With an empty
  // caption there is no "Label" child, so later children move up by one.
  if (!caption.empty())
    label(w, o, "Label", std::move(caption), rect, captionSize > 0.f ? captionSize : rect.size.y * 0.45f,
          captionColor);
  return b;
}

// The value is stored as given and not clamped here, so pass one between minValue and maxValue.
Slider& slider(World& w, GameObject& parent, std::string name, UiRect rect, float minValue,
               float maxValue, float value) {
  GameObject& o = w.create(std::move(name), &parent);
  Slider& s = o.add<Slider>();
  s.rect = rect;
  s.color = palette::gold;
  s.minValue = minValue;
  s.maxValue = maxValue;
  s.value = value;
  return s;
}

SceneLoader& sceneLoader(World& w, GameObject& canvasRoot) {
  GameObject& screen = backdrop(w, canvasRoot, "LoadingScreen", false);
  label(w, screen, "Title", "LOADING", centred(0.f, 80.f, 800.f, 120.f), 72.f, palette::gold);
  Slider& bar = slider(w, screen, "Progress", centred(0.f, -80.f, 1000.f, 40.f), 0.f, 1.f, 0.f);
  label(w, screen, "Tip", "Hold your breath before the shot: the scope steadies.",
        centred(0.f, -180.f, 1400.f, 60.f), 32.f);
  // The loader sits beside the screen, not on it: the screen starts hidden, and a script on it
  // would be hidden along with it.
  GameObject& holder = w.create("SceneLoader", &canvasRoot);
  SceneLoader& loader = holder.add<SceneLoader>();
  loader.loadingScreen = screen;
  loader.progressBar = &bar;
  return loader;
}

}  // namespace sniper::menus
