// The mission countdown: table, display rule, closing tick, time up,
// revive, pause, and the negative-minute freeze.
#include "level/leveltimer.h"

#include <gtest/gtest.h>

#include "level/GamePlay.h"
#include "platform/audio/Audio.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Builds a countdown label for a saved level, lets game time pass and compares the label, the tick
// sound, the time-up panel and the time scale. The level must be stored before the label is
// created, because it selects the starting time. Waits mostly end on a half second, which keeps
// the checks between two ticks of the clock. Sounds are counted from a mark taken before the part
// under test.
class LevelTimerTest : public test::SceneFixture {
 protected:
  leveltimer& build(int level) {
    store().setInt(keys::levelvalue1, level);
    BuildBatch batch(world());
    auto& label = spawn("Timer");
    label.add<Text>();
    auto& source = label.add<AudioSource>();
    panel = &spawn("TimeUp");
    // Hidden at first, so an active panel means that time ran out.
    panel->setActive(false);
    auto& t = label.add<leveltimer>();
    t.source = &source;
    t.tiktiksound = "tick";
    t.watchvideoui = panel;
    return t;
  }
  std::string shown() { return find("Timer")->get<Text>()->text; }
  int ticks(std::uint64_t mark) { return engine.service<AudioDevice>().countSince(mark, "tick"); }
  GameObject* panel = nullptr;
};

// Seconds are padded to two digits, minutes are not. The function only formats: -1 and 60 come out
// as they are, without being carried into a valid time.
TEST_F(LevelTimerTest, DisplayRule) {
  EXPECT_EQ(leveltimer::displayText(2, 5), "2:05");
  EXPECT_EQ(leveltimer::displayText(1, 30), "1:30");
  EXPECT_EQ(leveltimer::displayText(0, 0), "0:00");
  EXPECT_EQ(leveltimer::displayText(-1, 60), "-1:60");
}

TEST_F(LevelTimerTest, LevelOneRunsOutAfterThirtySecondsWithOneTick) {
  auto mark = engine.service<AudioDevice>().mark();
  build(1);
  frame();
  EXPECT_EQ(shown(), "0:30");
  seconds(1.5);
  EXPECT_EQ(shown(), "0:29");
  // 26.5 s have passed, which is 26 ticks: 30 - 26 = 4, one second before the closing sound.
  seconds(25.0);
  EXPECT_EQ(shown(), "0:04");
  EXPECT_EQ(ticks(mark), 0);
  seconds(1.0);
  EXPECT_EQ(shown(), "0:03");
  EXPECT_EQ(ticks(mark), 1);
  // At 29.5 s one second is still left, so the panel has to wait for the thirtieth tick.
  seconds(2.0);
  EXPECT_FALSE(panel->activeSelf());
  seconds(1.0);
  EXPECT_EQ(shown(), "0:00");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(world().timeScale(), 0.0);
  EXPECT_EQ(ticks(mark), 1);
}

TEST_F(LevelTimerTest, LevelEightTicks160Times) {
  auto& t = build(8);
  frame();
  EXPECT_EQ(shown(), "2:40");
  int changes = 0;  // label changes from 2:40 down to 0:00
  std::string last = shown();
  // The limit of 1000 changes ends the loop if the label never stops changing.
  while (!panel->activeSelf() && changes < 1000) {
    frame();
    if (shown() != last) {
      ++changes;
      // The borrow from the minutes must go straight to 59 and never show 1:60.
      if (last == "2:00") {
        EXPECT_EQ(shown(), "1:59");
      }
      last = shown();
    }
  }
  frame();  // the label shows the time-up on the next frame
  if (shown() != last) ++changes;
  EXPECT_EQ(shown(), "0:00");
  EXPECT_EQ(changes, 160);
  EXPECT_EQ(t.Minutes, 0);
}

TEST_F(LevelTimerTest, LevelThreeFirstTick) {
  build(3);
  frame();
  EXPECT_EQ(shown(), "1:00");
  seconds(1.5);
  EXPECT_EQ(shown(), "0:59");
}

TEST_F(LevelTimerTest, PausedClockDoesNotMove) {
  build(5);
  frame();
  seconds(2.5);
  EXPECT_EQ(shown(), "0:58");
  world().setTimeScale(0.0);
  seconds(10.0);
  EXPECT_EQ(shown(), "0:58");
}

TEST_F(LevelTimerTest, SlowMotionLastsAtMostUntilTheNextTick) {
  build(5);
  frame();
  world().setTimeScale(0.02);
  seconds(60.0);  // 1.2 s of game time: one tick
  EXPECT_EQ(world().timeScale(), 1.0);
}

TEST_F(LevelTimerTest, AWonMissionStopsTheCountdownWhereItStands) {
  build(1);
  GamePlay* gp = nullptr;
  {
    BuildBatch batch(world());
    gp = &spawn("Level").add<GamePlay>();
    // The same total for thirty missions, so three kills win whichever one the saved level
    // selects.
    gp->totalenimiesvalue.assign(30, 3);
  }
  frame();
  seconds(29.5);
  ASSERT_EQ(shown(), "0:01");
  gp->killenimiesvalue = 3;  // the last kill, in the last second
  frame();
  ASSERT_TRUE(gp->winHandled());
  // Far past the one second left: a countdown still running would have opened the panel and
  // stopped time.
  seconds(5.0);
  EXPECT_EQ(shown(), "0:01");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(world().timeScale(), 1.0);
  // The ticks still end a slow motion, as they did before the win.
  world().setTimeScale(0.02);
  seconds(60.0);
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_EQ(shown(), "0:01");
}

TEST_F(LevelTimerTest, ReviveGivesAMinuteWithoutAnotherTick) {
  auto mark = engine.service<AudioDevice>().mark();
  auto& t = build(1);
  frame();
  seconds(31.0);
  ASSERT_TRUE(panel->activeSelf());
  // Time had run out and stopped the game, so the revive must also restore the time scale and hide
  // the panel, not just refill the clock.
  t.Revivetime();
  frame();
  EXPECT_EQ(shown(), "1:00");
  EXPECT_EQ(world().timeScale(), 1.0);
  EXPECT_FALSE(panel->activeSelf());
  seconds(1.5);
  EXPECT_EQ(shown(), "0:59");
  // 60.5 s after the revive the new minute is used up. It passed the closing seconds a second
  // time, yet the sound count stays at 1.
  seconds(59.0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(ticks(mark), 1) << "the closing tick plays once per scene";
}

TEST_F(LevelTimerTest, SavedLevelOutsideTheMissionsPlaysTheNearestMission) {
  // 31 is reachable after the last mission; it plays mission 30 (3:00), so
  // the countdown never borrows into a negative minute.
  build(31);
  frame();
  EXPECT_EQ(shown(), "3:00");
  seconds(1.5);
  EXPECT_EQ(shown(), "2:59");
}

TEST_F(LevelTimerTest, StopTimerWhileRunningFreezesAtMinusOneSixty) {
  auto& t = build(2);
  frame();
  seconds(1.0);
  t.StopTimer();
  // Three seconds would be three ticks for a running clock; the label holds one value and the
  // panel stays hidden.
  seconds(3.0);
  EXPECT_EQ(shown(), "-1:60");
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace sniper
