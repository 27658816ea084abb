// Scenario command for scene loads: how many times a scene was asked for
// during the run (the mission-complete scene must be asked for once).
#include <string>

#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"

namespace sniper {

void registerSceneRequestCommands() {
  ScenarioCommands::add(ScenarioCommand{"expect-load-requests", 2, 2, "expect-load-requests SCENE COUNT",
                           [](ScenarioContext& ctx, const std::vector<std::string>& a) -> ScenarioResult {
    int want = 0;
    try {
      want = std::stoi(a[1]);
    } catch (...) {
      return "expected a count, got '" + a[1] + "'";
    }
    int got = 0;
    for (const std::string& name : ctx.engine.world().loadRequests()) got += name == a[0];
    if (got == want) return std::nullopt;
    return "expected " + a[1] + " load requests of '" + a[0] + "', got " + std::to_string(got);
  }});
}

}  // namespace sniper
