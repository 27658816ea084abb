// What the mission-complete and mission-failed screens tell the player: the
// mission scene's report (why it failed, once its panel comes up) and the
// breakdown the two screens show from it.
#include <gtest/gtest.h>

#include "level/GamePlay.h"
#include "menus/MenuTestSupport.h"
#include "menus/MissionResultView.h"
#include "state/SavedState.h"

namespace sniper {
namespace {

// Adds nothing to the menu fixture; it gives these tests their own suite name and is the base of
// the parameterised breakdown suite.
class MissionResultsTest : public test::MenuFixture {};

TEST_F(MissionResultsTest, TheMissionReportsWhyItFailed) {
  store().setInt(keys::levelvalue1, 1);
  open("gameplay");
  frames(5);
  const struct {
    const char* panel;
    const char* reason;
  } cases[] = {{"Canvas/TimeUp", "time"}, {"Canvas/MissionFailed", "killed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    // The stored reason is overwritten before each panel comes up, so the second case cannot pass
    // on what the first one wrote.
    store().setString(keys::resultfailreason, "");
    // Raising the panel is what triggers the report, and the frame lets its scripts run. No
    // soldier has been killed by then, hence the zero kills.
    find(c.panel)->setActive(true);
    frame();
    EXPECT_EQ(SavedState(store()).missionResult().failReason, c.reason);
    EXPECT_EQ(key(keys::resultkills), 0);
    find(c.panel)->setActive(false);
    frame();
  }
}

// One label on one screen. The report's fields are, in order, kills, seconds left, final shot
// distance in metres and fail reason.
struct BreakdownCase {
  const char* name;
  const char* scene;
  SavedState::MissionResult report;
  std::int32_t coins;
  const char* path;  // under Canvas/Card/Breakdown
  const char* shows;
};

class MissionBreakdownTest : public MissionResultsTest,
                             public ::testing::WithParamInterface<BreakdownCase> {};

// The report and coins must be stored before the scene opens, because the screen fills its labels
// from the save.
TEST_P(MissionBreakdownTest, ShowsTheReport) {
  const BreakdownCase& c = GetParam();
  store().setInt(keys::levelvalue1, 3);
  store().setInt(keys::collectedcoins, c.coins);
  SavedState(store()).setMissionResult(c.report);
  open(c.scene);
  EXPECT_EQ(text(std::string("Canvas/Card/Breakdown/") + c.path), c.shows);
}

// The edge values are 65 seconds shown as 1:05, 7 seconds padded to 0:07, and a distance of 0
// shown as a dash. The name field becomes the test's suffix, so it has to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, MissionBreakdownTest,
    ::testing::Values(
        BreakdownCase{"Kills", "winscene", {4, 65, 143, ""}, 200, "Kills", "4"},
        BreakdownCase{"FinalShot", "winscene", {4, 65, 143, ""}, 200, "FinalShot", "143 m"},
        BreakdownCase{"NoFinalShot", "winscene", {4, 65, 0, ""}, 200, "FinalShot", "-"},
        BreakdownCase{"TimeLeft", "winscene", {4, 65, 143, ""}, 200, "TimeLeft", "1:05"},
        BreakdownCase{"TimeLeftUnderTen", "winscene", {4, 7, 143, ""}, 200, "TimeLeft", "0:07"},
        BreakdownCase{"CoinsEarned", "winscene", {4, 65, 143, ""}, 200, "CoinsEarned", "+200"},
        BreakdownCase{"TimeUp", "failscene", {1, 0, 0, "time"}, 50, "Reason", "TIME UP"},
        BreakdownCase{"Killed", "failscene", {2, 20, 0, "killed"}, 100, "Reason", "KILLED IN ACTION"},
        BreakdownCase{"NoReason", "failscene", {}, 0, "Reason", "MISSION FAILED"},
        BreakdownCase{"FailedKills", "failscene", {2, 20, 0, "killed"}, 100, "Kills", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sniper
