// Scenario commands that bend the game's state the way a developer's cheat
// menu would, so a scenario can reach a situation without playing up to it:
// `set-health HEALTH` sets the player's health (and what the health displays
// show), for the low-health offers and the failed mission.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/components/fps/FpsPlayer.h"

namespace sniper {

void registerCheatCommands() {
  ScenarioCommands::add(ScenarioCommand{"set-health", 1, 1, "set-health HEALTH", [](ScenarioContext& ctx, const std::vector<std::string>& a) -> ScenarioResult {
    char* end = nullptr;
    const double value = std::strtod(a[0].c_str(), &end);
    if (a[0].empty() || *end != '\0' || !std::isfinite(value) || value < 0.0)
      return "expected a health of 0 or more, got '" + a[0] + "'";
    FpsPlayer* player = ctx.engine.world().findFirst<FpsPlayer>();
    if (!player) return std::string("expected a first-person player in the scene, got none");
    const float target = std::min(static_cast<float>(value), player->maxHealth);
    // Through the player's own damage and heal, so the displays follow.
    if (target < player->health) {
      player->applyDamage(player->health - target);
    } else {
      player->health = target;
      player->heal(0.f, false);
    }
    return std::nullopt;
  }});
}

}  // namespace sniper
