// Scenario commands that work the touch-control layer as a player's thumbs
// would: hold and release a named button (with any finger, by id), tap it
// slowly or so fast that press and release land in one frame, set a named
// axis. Names may contain spaces ("touch-down Select Weapon 1",
// "finger-down 2 Fire", "axis Joystick Move X 1").
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchInput.h"

namespace sniper {

namespace {

using Args = std::vector<std::string>;

std::string unquoted(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

// "finger-down N NAME" / "finger-up N NAME": finger N lands on or lifts
// from a button; several fingers may hold one button.
ScenarioResult finger(ScenarioContext& ctx, const Args& a, bool down) {
  ctx.engine.service<TouchInput>().setButton(unquoted(a[1]), down, static_cast<int>(*scenarioInteger(a[0])));
  return std::nullopt;
}

std::optional<std::string> checkFinger(const Args& a) {
  if (*scenarioInteger(a[0]) < 0 || *scenarioInteger(a[0]) > 99)
    return "expected a finger number from 0 to 99, got '" + a[0] + "'";
  return std::nullopt;
}

}  // namespace

void registerTouchCommands() {
  ScenarioCommands::add(ScenarioCommand{"touch-down", 1, -1, "touch-down NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    ctx.engine.service<TouchInput>().press(unquoted(a[0]));
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"touch-up", 1, -1, "touch-up NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    ctx.engine.service<TouchInput>().release(unquoted(a[0]));
    return std::nullopt;
  }});

  // Down for one frame, up on the next: the button reports "went down" on the
  // first frame and "went up" on the second.
  ScenarioCommands::add(ScenarioCommand{"tap", 1, -1, "tap NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    const std::string name = unquoted(a[0]);
    auto& touch = ctx.engine.service<TouchInput>();
    touch.press(name);
    ctx.frame();
    touch.release(name);
    ctx.frame();
    return std::nullopt;
  }});

  // Press and release before the next frame, as a quick finger on a slow
  // phone: the touch layer must still show one frame held.
  ScenarioCommands::add(ScenarioCommand{"quick-tap", 1, -1, "quick-tap NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    const std::string name = unquoted(a[0]);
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
    std::string line = unquoted(a[0]);
    const auto cut = line.find_last_of(' ');
    if (cut == std::string::npos) return "expected a name and a value, got '" + line + "'";
    const std::string text = line.substr(cut + 1);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
      return "expected a number as the axis value, got '" + text + "'";
    const std::string name = unquoted(line.substr(0, cut));
    ctx.engine.service<TouchInput>().setAxis(name, float(value));
    // The scoped rifle rig reads the pointer-and-keyboard axes of these names.
    if (name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y")
      ctx.engine.service<PointerInput>().feedAxis(name, float(value));
    return std::nullopt;
  }});
}

}  // namespace sniper
