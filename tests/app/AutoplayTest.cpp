// The autoplay bot against the real scenes: a newcomer's first missions,
// the same seed giving the same run, the long kill-camera frames leaving
// the outcome as it was, a lost mission retried, a locked mission refused,
// and (suite AutoplayCampaign) the whole campaign from a fresh save.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/components/fps/FpsPlayer.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {
namespace {

struct BotRun {
  AutoplayReport report;
  std::string out;
  int exitCode = 0;
};

EngineOptions freshEngine(std::uint64_t seed) {
  EngineOptions o;
  o.seed = seed;
  o.settingsPath = Settings::dataDir() / "settings.ini";
  return o;  // in-memory save: a fresh installation
}

// Plays like `sniper --headless --autoplay` on `engine`, from the main menu.
BotRun play(Engine& engine, AutoplayOptions options) {
  engine.world().loadSceneNow(scenes::mainmenu);
  BotRun run;
  std::ostringstream out;
  run.report = Autoplay(engine, options, out).run();
  run.out = out.str();
  run.exitCode = autoplayExitCode(run.report);
  return run;
}

AutoplayOptions missions(int first, int last) {
  AutoplayOptions o;
  o.firstMission = first;
  o.lastMission = last;
  return o;
}

// The run's lines without their wall-clock seconds, which no seed fixes.
std::string withoutRealSeconds(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(real +[0-9.]+ s)"), "real ? s");
}

TEST(AutoplayTest, ANewcomerPassesTheFirstStartAndWinsTheFirstMissions) {
  Engine engine(freshEngine(1));
  const BotRun run = play(engine, missions(1, 3));
  ASSERT_TRUE(run.report.allWon()) << run.out << run.report.stopped;
  EXPECT_EQ(run.exitCode, 0);

  SavedState saved(engine.store());
  EXPECT_EQ(saved.privacyvalue(), 1) << "the privacy notice was accepted";
  EXPECT_TRUE(engine.store().has(keys::username)) << "a call sign was typed";
  EXPECT_EQ(saved.levelvalue(), 4);
  EXPECT_EQ(engine.world().activeSceneName(), scenes::mainmenu) << "back home at the end";

  ASSERT_EQ(run.report.attempts.size(), 3u) << run.out;
  int coins = 0;
  for (int i = 0; i < 3; ++i) {
    const AutoplayMission& m = run.report.attempts[i];
    EXPECT_EQ(m.mission, i + 1);
    EXPECT_TRUE(m.won);
    EXPECT_EQ(m.kills, m.total);
    EXPECT_EQ(m.coins, 50 * m.total);
    EXPECT_TRUE(m.finalShot);
    EXPECT_GT(m.secondsLeft, 0);
    EXPECT_GT(m.simSeconds, 3.0) << "the intro alone takes three seconds";
    coins += m.coins;
  }
  // A first rifle costs more than these missions pay, so nothing was spent.
  EXPECT_EQ(run.report.coinsEarned, coins);
  EXPECT_EQ(run.report.balanceChange, coins);
  EXPECT_EQ(saved.coinsvalue(), coins);

  // One line per mission; the summary is what `sniper --autoplay` ends with.
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 3u) << run.out;
  EXPECT_NE(all[0].find("mission  1  won   kills  3/3   coins  150"), std::string::npos) << all[0];
  EXPECT_NE(all[0].find("final shot yes"), std::string::npos) << all[0];
  const std::string summary = formatSummary(run.report);
  EXPECT_EQ(summary.rfind("summary: 3 of 3 missions won, " + std::to_string(coins) + " coins earned, balance +" +
                                std::to_string(coins) + ", story after none;", 0), 0u)
      << summary;
}

TEST(AutoplayTest, TheSameSeedGivesTheSameRun) {
  Engine first(freshEngine(7)), second(freshEngine(7));
  const BotRun a = play(first, missions(1, 2));
  const BotRun b = play(second, missions(1, 2));
  ASSERT_TRUE(a.report.allWon()) << a.out;
  EXPECT_EQ(withoutRealSeconds(a.out), withoutRealSeconds(b.out));
  EXPECT_EQ(a.report.frames, b.report.frames);
  EXPECT_EQ(first.store().getString(std::string(keys::username), ""),
            second.store().getString(std::string(keys::username), ""));
}

// The kill camera's slow motion is stepped in frames of base / time scale:
// each covers the game time of a normal frame, so the game plays the same.
TEST(AutoplayTest, LongKillCameraFramesLeaveTheOutcomeAsItWas) {
  Engine fastEngine(freshEngine(3)), plainEngine(freshEngine(3));
  AutoplayOptions plain = missions(1, 2);
  plain.fastHolds = false;
  const BotRun fast = play(fastEngine, missions(1, 2));
  const BotRun slow = play(plainEngine, plain);
  ASSERT_TRUE(fast.report.allWon() && slow.report.allWon()) << fast.out << slow.out;
  ASSERT_EQ(fast.report.attempts.size(), slow.report.attempts.size());
  for (std::size_t i = 0; i < fast.report.attempts.size(); ++i) {
    const AutoplayMission& f = fast.report.attempts[i];
    const AutoplayMission& s = slow.report.attempts[i];
    EXPECT_EQ(f.kills, s.kills);
    EXPECT_EQ(f.coins, s.coins);
    EXPECT_EQ(f.secondsLeft, s.secondsLeft);
    EXPECT_EQ(f.finalShot, s.finalShot);
    EXPECT_EQ(f.shots, s.shots);
    EXPECT_NEAR(f.simSeconds, s.simSeconds, 1.0);
  }
  EXPECT_LT(fast.report.frames * 2, slow.report.frames) << "the point of it: far fewer frames";
}

TEST(AutoplayTest, ALostMissionIsRetriedFromTheFailScreen) {
  Engine engine(freshEngine(1));
  AutoplayOptions options = missions(1, 1);
  // Something hits the player hard in his first attempt only.
  int attempts = 0;
  bool inMission = false, hit = false;
  options.beforeFrame = [&](Engine& e) {
    const bool mission = e.world().activeSceneName() == scenes::gameplay;
    if (mission && !inMission) ++attempts;
    inMission = mission;
    FpsPlayer* player = mission ? e.world().findFirst<FpsPlayer>() : nullptr;
    if (player && attempts == 1 && !hit && e.world().clock().time > 0.0) {
      player->applyDamage(player->health);
      hit = true;
    }
  };
  const BotRun run = play(engine, options);
  ASSERT_EQ(run.report.attempts.size(), 2u) << run.out;
  EXPECT_FALSE(run.report.attempts[0].won);
  EXPECT_EQ(run.report.attempts[0].lost, "critical health");
  EXPECT_EQ(run.report.attempts[1].attempt, 2);
  EXPECT_TRUE(run.report.attempts[1].won);
  EXPECT_TRUE(run.report.allWon());
  EXPECT_NE(run.out.find("lost  kills  0/3   coins    0  (critical health, attempt 1 of 4)"), std::string::npos)
      << run.out;
}

TEST(AutoplayTest, ALockedMissionIsNotPlayed) {
  Engine engine(freshEngine(1));
  const BotRun run = play(engine, missions(3, 3));
  EXPECT_FALSE(run.report.allWon());
  EXPECT_NE(autoplayExitCode(run.report), 0);
  EXPECT_TRUE(run.report.attempts.empty());
  EXPECT_EQ(run.report.stopped, "mission 3 is locked (missions up to 1 are open)");
  EXPECT_EQ(SavedState(engine.store()).privacyvalue(), 1) << "the first start was still gone through";
}

// The whole campaign: about ten seconds in a normal build.
TEST(AutoplayCampaign, AFreshSaveWinsEveryMissionAndEndsWithTheStoryAfterThirty) {
  Engine engine(freshEngine(1));
  const BotRun run = play(engine, missions(1, 30));
  ASSERT_TRUE(run.report.allWon()) << run.out << run.report.stopped;
  EXPECT_EQ(run.report.stories, (std::vector<int>{15, 30}));
  EXPECT_EQ(SavedState(engine.store()).levelvalue(), 31);
  EXPECT_EQ(engine.world().activeSceneName(), scenes::mainmenu);
  for (const AutoplayMission& m : run.report.attempts)
    EXPECT_TRUE(!m.won || m.finalShot) << "mission " << m.mission;
}

}  // namespace
}  // namespace sniper
