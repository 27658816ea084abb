// Scenario commands that work the touch-control layer as a player's thumbs
// would: hold and release a named button (with any finger, by id), tap it
// slowly or so fast that press and release land in one frame, set a named
// axis. Names may contain spaces ("touch-down Select Weapon 1",
// "finger-down 2 Fire", "axis Joystick Move X 1").
// A thumb can only press what is on screen: `tap`, `quick-tap`,
// `touch-down` and `finger-down` on a button whose on-screen control is
// hidden fail, naming the control. `raw-touch-down` and `raw-touch-tap` feed the layer whatever the
// screen shows, for tests of the layer itself.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ScenarioCommands.h"
#include "content/GameInputBindings.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Ui.h"

namespace sniper {

namespace {

using Args = std::vector<std::string>;

std::string unquoted(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

// The objects that stand on screen for the touch button `name`: widgets that
// tap it (TouchButton), and the widget-less stand-in the window draws its own
// fire button for, as the game's input bindings (missions' or range's) name it.
std::vector<GameObject*> controlsFor(World& world, const std::string& name) {
  static const std::vector<InputBindings> sets = inputBindingSets();
  std::vector<GameObject*> found;
  for (GameObject* root : world.roots())
    for (TouchButton* b : root->getAllInChildren<TouchButton>(true))
      if (b->touchName == name) found.push_back(&b->object());
  for (const InputBindings& bindings : sets) {
    std::string standIn;
    for (const InputBindings::FireButton& f : bindings.fireButtons)
      if (f.button == name) standIn = f.standIn;
    if (standIn.empty()) continue;
    std::vector<GameObject*> pending;
    for (GameObject* root : world.roots())
      if (root->name() == bindings.canvasRoot) pending.push_back(root);
    while (!pending.empty()) {
      GameObject* o = pending.back();
      pending.pop_back();
      if (o->name() == standIn && !o->get<Widget>() && std::find(found.begin(), found.end(), o) == found.end())
        found.push_back(o);
      for (GameObject* c : o->children()) pending.push_back(c);
    }
  }
  return found;
}

// Nothing when a finger could press `name` now (or no control stands for
// it: keys and the bot feed such names); else why not.
ScenarioResult hiddenControl(World& world, const std::string& name) {
  std::vector<GameObject*> controls = controlsFor(world, name);
  if (controls.empty()) return std::nullopt;
  for (GameObject* c : controls)
    if (c->activeInHierarchy()) return std::nullopt;
  return "expected the on-screen control '" + name + "' to be shown, got it hidden (" +
         controls.front()->path() + " is inactive)";
}

ScenarioResult holdDown(ScenarioContext& ctx, const std::string& name, bool raw) {
  if (!raw)
    if (auto hidden = hiddenControl(ctx.engine.world(), name)) return hidden;
  ctx.engine.service<TouchInput>().press(name);
  return std::nullopt;
}

// Down for one frame, up on the next: the button reports "went down" on the
// first frame and "went up" on the second.
ScenarioResult tapOnce(ScenarioContext& ctx, const std::string& name, bool raw) {
  if (auto refused = holdDown(ctx, name, raw)) return refused;
  ctx.frame();
  ctx.engine.service<TouchInput>().release(name);
  ctx.frame();
  return std::nullopt;
}

// The value at the end of an axis line ("Joystick Move X 0.5"), or why not.
std::optional<std::string> axisValueError(const Args& a) {
  const std::string line = unquoted(a[0]);
  const auto cut = line.find_last_of(' ');
  if (cut == std::string::npos) return "expected a name and a value, got '" + line + "'";
  const std::string text = line.substr(cut + 1);
  if (!scenarioNumber(text)) return "expected a number as the axis value, got '" + text + "'";
  return std::nullopt;
}

// "finger-down N NAME" / "finger-up N NAME": finger N lands on or lifts
// from a button; several fingers may hold one button. A finger can land only
// on a control that is shown, but it can always lift (the control may have
// been hidden under it).
ScenarioResult finger(ScenarioContext& ctx, const Args& a, bool down) {
  const std::string name = unquoted(a[1]);
  if (down)
    if (auto hidden = hiddenControl(ctx.engine.world(), name)) return hidden;
  ctx.engine.service<TouchInput>().setButton(name, down, static_cast<int>(*scenarioInteger(a[0])));
  return std::nullopt;
}

std::optional<std::string> checkFinger(const Args& a) {
  const auto n = scenarioInteger(a[0]);
  if (!n || *n < 0 || *n > 99)
    return "expected a finger number from 0 to 99, got '" + a[0] + "'";
  return std::nullopt;
}

}  // namespace

void registerTouchCommands() {
  ScenarioCommands::add(ScenarioCommand{"touch-down", 1, -1, "touch-down NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    return holdDown(ctx, unquoted(a[0]), false);
  }});

  ScenarioCommands::add(ScenarioCommand{"raw-touch-down", 1, -1, "raw-touch-down NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    return holdDown(ctx, unquoted(a[0]), true);
  }});

  ScenarioCommands::add(ScenarioCommand{"touch-up", 1, -1, "touch-up NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    ctx.engine.service<TouchInput>().release(unquoted(a[0]));
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"tap", 1, -1, "tap NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    return tapOnce(ctx, unquoted(a[0]), false);
  }});

  ScenarioCommands::add(ScenarioCommand{"raw-touch-tap", 1, -1, "raw-touch-tap NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    return tapOnce(ctx, unquoted(a[0]), true);
  }});

  // Press and release before the next frame, as a quick finger on a slow
  // phone: the touch layer must still show one frame held.
  ScenarioCommands::add(ScenarioCommand{"quick-tap", 1, -1, "quick-tap NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    const std::string name = unquoted(a[0]);
    if (auto hidden = hiddenControl(ctx.engine.world(), name)) return hidden;
    auto& touch = ctx.engine.service<TouchInput>();
    touch.press(name);
    touch.release(name);
    ctx.frame();
    ctx.frame();
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"finger-down", 2, -1, "finger-down N NAME",
                                        [](ScenarioContext& ctx, const Args& a) { return finger(ctx, a, true); },
                                        checkFinger});
  ScenarioCommands::add(ScenarioCommand{"finger-up", 2, -1, "finger-up N NAME",
                                        [](ScenarioContext& ctx, const Args& a) { return finger(ctx, a, false); },
                                        checkFinger});

  ScenarioCommands::add(ScenarioCommand{"axis", 1, -1, "axis NAME VALUE", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    if (auto bad = axisValueError(a)) return bad;
    const std::string line = unquoted(a[0]);
    const auto cut = line.find_last_of(' ');
    const float value = static_cast<float>(*scenarioNumber(line.substr(cut + 1)));
    const std::string name = unquoted(line.substr(0, cut));
    ctx.engine.service<TouchInput>().setAxis(name, float(value));
    // The scoped rifle rig reads the pointer-and-keyboard axes of these names.
    if (name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y")
      ctx.engine.service<PointerInput>().feedAxis(name, float(value));
    return std::nullopt;
  }, axisValueError});
}

}  // namespace sniper
