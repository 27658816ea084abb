// Scenario commands that work the pointer and keyboard as a player at a
// desk would: hold and release a pointer button (0 primary, 1 secondary),
// click it, turn the scroll wheel, tap a key by code; and a check that an
// enemy of the shooting range has gone limp.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ScenarioCommands.h"
#include "level/bullettime/RagdollController.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"

namespace sniper {

namespace {

using Args = std::vector<std::string>;

bool parseInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Pointer buttons by the game's numbers: 0 primary, 1 secondary.
ScenarioResult pointerButton(const std::string& text, int& button) {
  if (!parseInt(text, button) || (button != PointerInput::kPrimaryButton && button != PointerInput::kSecondaryButton))
    return "expected pointer button 0 or 1, got '" + text + "'";
  return std::nullopt;
}

}  // namespace

void registerPointerCommands() {
  ScenarioCommands::add(ScenarioCommand{"pointer-down", 1, 1, "pointer-down 0|1", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    int button = 0;
    if (auto error = pointerButton(a[0], button)) return error;
    ctx.engine.service<PointerInput>().setButton(button, true);
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"pointer-up", 1, 1, "pointer-up 0|1", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    int button = 0;
    if (auto error = pointerButton(a[0], button)) return error;
    ctx.engine.service<PointerInput>().setButton(button, false);
    return std::nullopt;
  }});

  // Down for one frame, up on the next.
  ScenarioCommands::add(ScenarioCommand{"click", 1, 1, "click 0|1", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    int button = 0;
    if (auto error = pointerButton(a[0], button)) return error;
    auto& pointer = ctx.engine.service<PointerInput>();
    pointer.setButton(button, true);
    ctx.frame();
    pointer.setButton(button, false);
    ctx.frame();
    return std::nullopt;
  }});

  // Wheel notches (positive: forward) that the next frame reads.
  ScenarioCommands::add(ScenarioCommand{"scroll", 1, 1, "scroll DELTA", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    char* end = nullptr;
    const double delta = std::strtod(a[0].c_str(), &end);
    if (a[0].empty() || *end != '\0' || !std::isfinite(delta))
      return "expected a number as the scroll delta, got '" + a[0] + "'";
    ctx.engine.service<PointerInput>().addScroll(static_cast<float>(delta));
    return std::nullopt;
  }});

  // Key down for one frame, up on the next (32 is the space bar).
  ScenarioCommands::add(ScenarioCommand{"key-tap", 1, 1, "key-tap CODE", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    int code = 0;
    if (!parseInt(a[0], code) || code < 0) return "expected a key code, got '" + a[0] + "'";
    auto& pointer = ctx.engine.service<PointerInput>();
    pointer.setKey(code, true);
    ctx.frame();
    pointer.setKey(code, false);
    ctx.frame();
    return std::nullopt;
  }});

  // Limp: every body part of the enemy simulated; standing: every one kinematic.
  ScenarioCommands::add(ScenarioCommand{"expect-ragdoll", 2, 2, "expect-ragdoll ENEMY true|false", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    GameObject* enemy = ctx.engine.world().findPath(a[0]);
    if (!enemy) return "expected object '" + a[0] + "', got none";
    auto* ragdoll = enemy->get<RagdollController>();
    if (!ragdoll) return "expected a ragdoll on '" + a[0] + "', got none";
    if (a[1] != "true" && a[1] != "false") return "expected true or false, got '" + a[1] + "'";
    const bool wanted = a[1] == "true";
    int limp = 0, total = 0;
    for (const Ref<RigidBody>& part : ragdoll->rigidbodies())
      if (RigidBody* rb = part.get()) {
        ++total;
        if (!rb->isKinematic()) ++limp;
      }
    const bool isLimp = total > 0 && limp == total;
    const bool isStanding = limp == 0;
    if (wanted ? isLimp : isStanding) return std::nullopt;
    return "expected '" + a[0] + "' " + (wanted ? "limp" : "standing") + ", got " + std::to_string(limp) +
           " of " + std::to_string(total) + " parts simulated";
  }});
}

}  // namespace sniper
