// Level controller: set-up per level band, out-of-range level and character,
// crouch and last-enemy display, the win (once, unlock rule) and the pause
// dialog's buttons.
#include <gtest/gtest.h>

#include "level/GamePlay.h"
#include "level/LevelTestScene.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/EnemyAI.h"
#include "support/CaseName.h"

namespace sniper {
namespace {

using test::LevelFixture;

// Drives the level controller in the scene that LevelFixture builds. Saved keys are written before
// buildLevel, since the set-up depends on them; frames then run the controller, and the checks
// read scene objects, labels, the store, the log and the audio count. Kills are simulated by
// writing killenimiesvalue directly, and dialog buttons are pressed by handler name. Table-driven
// suites cover level bands, characters, stances and unlocking, while single tests cover timing,
// the win and the buttons.
struct BandCase {
  int saved;     // "levelvalue1"
  int mission;   // the mission played
  int env;       // environment and sky
  int ambient;
};

class GamePlayBandTest : public LevelFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(GamePlayBandTest, SetsUpTheLevelsSceneryPointGroupAndLabels) {
  const BandCase c = GetParam();
  store().setInt(keys::levelvalue1, c.saved);
  // A leftover coin count, so the zero checked at the end proves a reset; the -1 default there
  // tells a stored 0 from a missing key.
  store().setInt(keys::collectedcoins, 999);
  buildLevel();
  frame();

  EXPECT_EQ(gp->currentLevel(), c.mission);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(envs[i]->activeSelf(), i == c.env) << "environment " << i;
  auto& render = engine.service<RenderSettings>();
  EXPECT_EQ(render.skybox, "sky" + std::to_string(c.env));
  EXPECT_EQ(render.ambientLight, gp->Color[c.ambient]);
  for (int l = 1; l <= 30; ++l) EXPECT_EQ(group(l)->activeSelf(), l == c.mission) << "group " << l;
  // Children count from 0 and missions from 1: mission 11 uses child 10, which the fixture puts at
  // (10, 2, -10) with a yaw of 100 degrees.
  GameObject* point = gp->transformingcubes->child(c.mission - 1);
  EXPECT_EQ(gp->player->position(), point->position());
  EXPECT_NEAR(gp->player->eulerAngles().y, point->eulerAngles().y, 1e-3);
  // The fixture gives mission n a total of n enemies, so the label equals the mission played, not
  // the saved number: saved 31 shows 30.
  EXPECT_EQ(gp->Totalenimies->text, std::to_string(c.mission));
  EXPECT_EQ(gp->tasktext->text, "task " + std::to_string(c.mission));
  EXPECT_EQ(store().getInt(keys::collectedcoins, -1), 0);
}

// Past the last mission (31 once mission 30 is won) the scene replays
// mission 30; a level below 1 plays mission 1.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlayBandTest,
                         ::testing::Values(BandCase{1, 1, 0, 0}, BandCase{10, 10, 0, 0},
                                           BandCase{11, 11, 1, 1}, BandCase{15, 15, 1, 1},
                                           BandCase{16, 16, 2, 0}, BandCase{20, 20, 2, 0},
                                           BandCase{21, 21, 3, 0}, BandCase{30, 30, 3, 0},
                                           BandCase{31, 30, 3, 0}, BandCase{1000, 1, 0, 0},
                                           BandCase{0, 1, 0, 0}, BandCase{-4, 1, 0, 0}),
                         [](const auto& i) { return "Saved" + test::namePart(i.param.saved); });

class GamePlayTest : public LevelFixture {};

// No key is written here, so the defaults for a missing level and character are what is tested.
TEST_F(GamePlayTest, FreshSavePlaysLevelOneWithCharacterZero) {
  buildLevel();
  frame();
  EXPECT_EQ(gp->currentLevel(), 1);
  EXPECT_TRUE(models[0]->activeSelf());
  EXPECT_TRUE(envs[0]->activeSelf());
  EXPECT_TRUE(group(1)->activeSelf());
}

class GamePlayCharacterTest : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GamePlayCharacterTest, ShowsTheSavedCharacterOrTheFirstWhenOutOfRange) {
  const int saved = GetParam();
  store().setInt(keys::charactervalue, saved);
  buildLevel();
  // Indices 0 to 7 are valid: 7 shows model 7, while 8, -1 and 1000 fall back to model 0.
  const int shown = saved >= 0 && saved < 8 ? saved : 0;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(models[i]->activeSelf(), i == shown) << i;
  // Only the shown model gets the crouched state. If the controller read another model's animator,
  // it would not see the crouch and the reticle check would fail.
  setAnimState("Crouch Idle");
  frame();  // the per-frame step reads the shown model's animator
  EXPECT_TRUE(reticle->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Indices, GamePlayCharacterTest, ::testing::Values(3, 7, 8, -1, 1000),
    [](const auto& i) { return "Index" + test::namePart(i.param); });

TEST_F(GamePlayTest, IntroCameraAndTaskHideAfterThreeSeconds) {
  buildLevel();
  // 2.9 s and then 3.1 s bracket the three-second limit, so hiding too early fails as well as
  // hiding too late.
  seconds(2.9);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(gp->tasktext->object().activeSelf());
  seconds(0.2);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(gp->tasktext->object().activeSelf());
}

// One stance and the controls expected after a single frame. Without the power, changerBefore is
// the opposite of changer, so the step has to switch it; with the power both are equal, so any
// change fails.
struct CrouchCase {
  const char* state;
  bool powerActive;  // enimiesbahviourcheck
  int kills;         // of a total of 3
  bool changerBefore;
  bool shoot, last, reticle, changer;
};

class GamePlayCrouchTest : public LevelFixture, public ::testing::WithParamInterface<CrouchCase> {};

TEST_P(GamePlayCrouchTest, ShowsTheControlsOfTheStance) {
  const CrouchCase c = GetParam();
  store().setInt(keys::levelvalue1, 3);
  buildLevel();
  frame();
  // Both hidden first, so a button the step leaves alone shows as hidden.
  shoot->setActive(false);
  lastShot->setActive(false);
  gp->enimiesbahviourcheck = c.powerActive;
  changer->setActive(c.changerBefore);
  // Mission 3 has 3 enemies, so 2 kills leave exactly one and call for the last-enemy button; 3
  // would be a win.
  gp->killenimiesvalue = c.kills;
  setAnimState(c.state);
  frame();
  EXPECT_EQ(shoot->activeSelf(), c.shoot);
  EXPECT_EQ(lastShot->activeSelf(), c.last);
  EXPECT_EQ(reticle->activeSelf(), c.reticle);
  EXPECT_EQ(changer->activeSelf(), c.changer);
  EXPECT_EQ(gp->Killedenimies->text, std::to_string(c.kills));
}

INSTANTIATE_TEST_SUITE_P(
    Stances, GamePlayCrouchTest,
    ::testing::Values(
        // Crouched: both shoot buttons hidden, reticle shown, enemies calmed.
        CrouchCase{"Crouch Idle", false, 0, false, false, false, true, true},
        CrouchCase{"Crouch Idle", false, 2, false, false, false, true, true},
        // Standing with enemies left: the ordinary button is shown again.
        CrouchCase{"Idle", false, 0, true, true, false, false, false},
        // One enemy left: the last-enemy button; the ordinary one stays hidden.
        CrouchCase{"Idle", false, 2, true, false, true, false, false},
        // While the power runs the changer is left as it is, both ways.
        CrouchCase{"Crouch Idle", true, 0, false, false, false, true, false},
        CrouchCase{"Idle", true, 0, true, true, false, false, true},
        // Another crouched state does not count as crouched behind cover.
        CrouchCase{"Crouch Walk", false, 0, true, true, false, false, false}),
    [](const auto& i) {
      // Test names must be unique within the suite. "Crouch Idle" appears three times and is told
      // apart by the power and the kill count.
      return test::namePart(i.param.state) + (i.param.powerActive ? "Power" : "") + "Kills" +
             test::namePart(i.param.kills);
    });

TEST_F(GamePlayTest, WinIsHandledOnceAndRequestsTheMissionCompleteSceneOnce) {
  store().setInt(keys::levelvalue1, 2);
  store().setInt(keys::levelvalue, 2);
  buildLevel();
  frame();
  // Marked after the set-up frame, so only log lines from the win onwards are counted.
  const auto mark = log().mark();
  gp->killenimiesvalue = 2;
  frame();
  EXPECT_TRUE(gp->winHandled());
  EXPECT_EQ(store().getInt(keys::levelvalue, 0), 3);
  EXPECT_EQ(log().countSince(mark, "levelcompleted"), 1u);
  // Checks at about 0.9 s and 1.1 s bracket the one-second delay between the win and the scene
  // request.
  seconds(0.9);
  EXPECT_EQ(winRequests(), 0u);
  seconds(0.2);
  EXPECT_EQ(winRequests(), 1u);
  EXPECT_EQ(store().getInt(keys::levelvalue, 0), 3);
  // The kill count still equals the total during these frames. The log line is what reveals a
  // second handling: with 3 already unlocked, winning mission 2 again would leave the key at 3
  // anyway.
  EXPECT_EQ(log().countSince(mark, "levelcompleted"), 1u);
}

// Saved level played, highest level unlocked before the win, and the unlocked value after it: 5 of
// 5 gives 6, but replaying 3 with 5 unlocked stays at 5.
struct UnlockCase {
  int played, unlocked, after;
};

class GamePlayUnlockTest : public LevelFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(GamePlayUnlockTest, OnlyTheNewestMissionUnlocksTheNext) {
  const UnlockCase c = GetParam();
  store().setInt(keys::levelvalue1, c.played);
  store().setInt(keys::levelvalue, c.unlocked);
  buildLevel();
  frame();
  // Taken from the controller because the saved level can differ from the mission: saved 31 plays
  // mission 30, which needs 30 kills.
  gp->killenimiesvalue = gp->levelTotal().value();
  frame();
  EXPECT_EQ(store().getInt(keys::levelvalue, 0), c.after);
}

INSTANTIATE_TEST_SUITE_P(Wins, GamePlayUnlockTest,
                         ::testing::Values(UnlockCase{5, 5, 6}, UnlockCase{3, 5, 5},
                                           UnlockCase{30, 30, 31},
                                           // Replaying mission 30 from "31" unlocks nothing more.
                                           UnlockCase{31, 31, 31}),
                         [](const auto& i) {
                           return "Played" + test::namePart(i.param.played) + "Unlocked" +
                                  test::namePart(i.param.unlocked);
                         });

TEST_F(GamePlayTest, NoWinWhileKillsAreShortOfTheTotal) {
  store().setInt(keys::levelvalue1, 4);
  buildLevel();
  frame();
  gp->killenimiesvalue = 3;
  // Well past the one-second win delay, so a wrongly started win would have made its request by
  // now.
  seconds(2.0);
  EXPECT_FALSE(gp->winHandled());
  EXPECT_EQ(winRequests(), 0u);
}

TEST_F(GamePlayTest, ChangeEnimiesBehaviourAlertsTheActiveEnemiesOnly) {
  buildLevel();
  EnemyAI* awake = &spawn("Soldier", group(1)).add<EnemyAI>();
  // Group 2 stays inactive because a fresh save plays mission 1; this enemy must keep its attack
  // range of 0.
  EnemyAI* later = &spawn("Soldier", group(2)).add<EnemyAI>();
  frame();
  press("ChangeEnimiesBehaviour");
  EXPECT_EQ(awake->shootingRange, 1000.f);
  EXPECT_EQ(awake->attackRange, 1000.f);
  EXPECT_EQ(awake->hearingRange, 1000.f);
  EXPECT_EQ(later->attackRange, 0.f);
}

TEST_F(GamePlayTest, PauseResumeAndRatePlayTheClickAndSetTheClock) {
  buildLevel();
  frame();
  auto& audio = engine.service<AudioDevice>();
  auto mark = audio.mark();
  EXPECT_TRUE(press("OnPauseClick"));
  EXPECT_EQ(world().timeScale(), 0.0);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_TRUE(press("OnResumeClick"));
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(press("OnRateUsClick"));
  // One click each for pause, resume and rate, counted from the mark taken before the first press.
  EXPECT_EQ(audio.countSince(mark, "btnclick"), 3);
  ASSERT_EQ(engine.app().openedUrls().size(), 1u);
  EXPECT_EQ(engine.app().openedUrls()[0], engine.settings().getString("rate.missions"));
}

TEST_F(GamePlayTest, HomeWhilePausedKeepsTheClockStoppedAndRestartRunsIt) {
  buildLevel();
  frame();
  press("OnPauseClick");
  press("OnHomeClick");
  EXPECT_EQ(world().timeScale(), 0.0);
  EXPECT_EQ(requestsOf(scenes::mainmenu), 1u);
  // Pressed while the clock is still at 0 from the pause, so the 1.0 below can only come from the
  // restart.
  press("OnRestartClick");
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_EQ(requestsOf(scenes::gameplay), 1u);
}

}  // namespace
}  // namespace sniper
