// The mission-failed scene "failscene": the player keeps the coins of the
// kills made before the failure, then retries the same mission or goes home.
// It carries the mission-complete script: outside "winscene" that script
// leaves the current level alone (so retry replays the failed mission),
// credits the mission's coins, counts the showing for the rate-us dialog and
// serves the buttons.
#include "content/SceneCatalog.h"
#include "content/ResultScreen.h"
#include "content/MenuWidgets.h"
#include "menus/missioncomplete.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"

namespace sniper {
namespace {

using namespace menus;

void buildFailScene(World& w) {
  ResultScreen r = buildResultScreen(
      w, {"MissionFailed", "MISSION FAILED", "The target got away. Regroup and try again.", "fail", true});
  button(w, r.card, "Home", "HOME", centred(-200.f, -250.f, 300.f, 110.f), r.screen, "OnHomeClick", {}, palette::quietButton);
  button(w, r.card, "Retry", "RETRY", centred(200.f, -250.f, 300.f, 110.f), r.screen, "OnRetryClick");
}

}  // namespace

void registerFailScene() {
  addScene("failscene", buildFailScene);
}

}  // namespace sniper
