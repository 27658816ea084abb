// Scenario commands that bend the game's state the way a developer's cheat
// menu would, so a scenario can reach a situation without playing up to it:
// `set-health HEALTH` sets the player's health (and what the health displays
// show), for the low-health offers and the failed mission; `hurt-from-enemy
// DAMAGE` hurts the player as a shot of the nearest living enemy would (the
// hurt cues point at him).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"

namespace sniper {

namespace {

// The damage of hurt-from-enemy, checked with the rest of the file and again
// when the line runs.
std::optional<std::string> damageError(const std::vector<std::string>& a) {
  const std::optional<double> v = scenarioNumber(a[0]);
  if (!v) return "expected a number for DAMAGE, got '" + a[0] + "'";
  if (*v <= 0.0) return "expected a damage above 0, got '" + a[0] + "'";
  return std::nullopt;
}

}  // namespace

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
  ScenarioCommands::add(ScenarioCommand{"hurt-from-enemy", 1, 1, "hurt-from-enemy DAMAGE", [](ScenarioContext& ctx, const std::vector<std::string>& a) -> ScenarioResult {
    if (auto bad = damageError(a)) return bad;
    const double value = *scenarioNumber(a[0]);
    World& world = ctx.engine.world();
    FpsPlayer* player = world.findFirst<FpsPlayer>();
    if (!player) return std::string("expected a first-person player in the scene, got none");
    const CharacterDamage* nearest = nullptr;
    float best = 0.f;
    for (const CharacterDamage* enemy : world.findAll<CharacterDamage>()) {
      if (enemy->dead()) continue;
      const float d = distance(enemy->object().position(), player->eyePosition());
      if (!nearest || d < best) nearest = enemy, best = d;
    }
    if (!nearest) return std::string("expected a living enemy in the scene, got none");
    player->applyDamage(static_cast<float>(value), nearest->object().position() + Vec3(0.f, 1.4f, 0.f));
    return std::nullopt;
  }, damageError});
}

}  // namespace sniper
