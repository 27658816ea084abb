// The mission-complete scene "winscene" as the game's author set it up: the
// credited balance, next / retry / home / rate / double-coins buttons, the
// rate-us dialog, the milestone notices, the screen's sounds and its
// loading-screen loader.
#include "content/SceneCatalog.h"
#include "content/AdsContent.h"
#include "content/ResultScreen.h"
#include "content/RewardsContent.h"
#include "content/MenuWidgets.h"
#include "menus/missioncomplete.h"
#include "rewards/MilestoneGate.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"

namespace sniper {
namespace {

using namespace menus;

void buildWinScene(World& w) {
  ResultScreen r = buildResultScreen(
      w, {"MissionComplete", "MISSION COMPLETE", "Target down. Extraction is on its way.", "success"});
  missioncomplete& screen = r.screen;
  screen.doublecoinsbutton = &button(w, r.card, "DoubleCoins", "2X COINS", centred(0.f, -105.f, 440.f, 100.f), screen, "On2xcoin", {}, palette::good);
  // Double coins only after a rewarded video went on screen.
  bindRewardedOffer(*screen.doublecoinsbutton.get(), screen, "On2xcoin");
  button(w, r.card, "Home", "HOME", centred(-330.f, -250.f, 260.f, 110.f), screen, "OnHomeClick", {}, palette::quietButton);
  button(w, r.card, "Retry", "RETRY", centred(0.f, -250.f, 260.f, 110.f), screen, "OnRetryClick", {}, palette::quietButton);
  button(w, r.card, "Next", "NEXT", centred(330.f, -250.f, 260.f, 110.f), screen, "OnNextClick");
  // The first win of a milestone mission pays its bonus once, with a notice
  // over the card.
  GameObject& milestones = buildMilestoneNotices(w, r.root);
  w.create("MilestoneGate", &r.root).add<MilestoneGate>().milestones = milestones;
}

}  // namespace

void registerWinScene() {
  addScene("winscene", buildWinScene);
}

}  // namespace sniper
