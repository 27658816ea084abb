// The daily rewards as the player meets them in the main menu: the claim
// button, the notice with the prize paid, the next day's prize after the
// clock moves on, and every claim kept when the game is started again on
// the same save.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/RewardsContent.h"
#include "rewards/AdvanceFeaturesManager.h"
#include "rewards/RewardsCatalog.h"
#include "rewards/RewardsTestScene.h"

namespace sniper {
namespace {

// Plays the daily rewards through the menu's own buttons and then checks that claims outlive the
// engine. The clock is moved by hand, so a day passes only when a test says so, and a frame runs
// before each daily click to let the panel catch up. The restart test instead claims through the
// services, destroys the engine and opens a second one on the same save file.
constexpr const char* kDailyClaim = "Canvas/MainPanel/DailyRewardPanel/Claim";

class RewardsFlowTest : public test::RewardsFixture {
 protected:
  std::string noticeText() {
    return find("Canvas/MainPanel/DailyRewardPanel/Notice/Body")->get<Text>()->text;
  }
};

TEST_F(RewardsFlowTest, ADayClaimedThenTheNextDaysPrizeOnceTheClockMovesOn) {
  loadMenu();
  frame();
  const auto sounds = audio().mark();
  ASSERT_TRUE(click(kDailyClaim));
  EXPECT_EQ(coins(), 100);
  EXPECT_TRUE(find("Canvas/MainPanel/DailyRewardPanel/Notice")->activeSelf());
  EXPECT_NE(noticeText().find("+100 COINS"), std::string::npos);
  EXPECT_EQ(audio().countSince(sounds, "btnclick"), 1);
  frame();
  EXPECT_FALSE(click(kDailyClaim));  // one claim a day
  EXPECT_NE(find("Canvas/MainPanel/DailyRewardPanel/Status")->get<Text>()->text.find("15:00:00"),
            std::string::npos);
  EXPECT_TRUE(click("Canvas/MainPanel/DailyRewardPanel/Notice/Ok"));
  EXPECT_FALSE(find("Canvas/MainPanel/DailyRewardPanel/Notice")->activeSelf());

  clock->advanceDays(1);
  frame();
  ASSERT_TRUE(click(kDailyClaim));
  // The running total: 100 for day one plus 200 for day two.
  EXPECT_EQ(coins(), 300);
  EXPECT_NE(noticeText().find("DAY 2"), std::string::npos);
  EXPECT_NE(noticeText().find("+200 COINS"), std::string::npos);
}

TEST_F(RewardsFlowTest, AWholeWeekPaysWhatEachNoticeAnnouncesAndDaySevenCountsAsAStreak) {
  loadMenu();
  for (int day = 1; day <= 7; ++day) {
    frame();
    // Measured per claim, so the notice is compared with what was really paid: day 4 must add 400
    // and announce 400.
    const std::int32_t before = coins();
    ASSERT_TRUE(click(kDailyClaim)) << "day " << day;
    EXPECT_EQ(coins() - before, 100 * day);
    EXPECT_NE(noticeText().find("+" + std::to_string(coins() - before) + " COINS"),
              std::string::npos);
    // One day after each claim keeps the streak unbroken.
    clock->advanceDays(1);
  }
  auto& achievements = gameAchievements(engine);
  const AchievementDef* fullWeek = nullptr;
  // Looked up by its event and not by a fixed id, so the test does not depend on the order of the
  // list.
  for (const auto& a : achievements.list())
    if (a.event == achievementevents::weekstreak) fullWeek = &a;
  ASSERT_NE(fullWeek, nullptr);
  EXPECT_TRUE(achievements.unlocked(fullWeek->id));
}

TEST(RewardsRestart, ANewEngineOnTheSameSaveKeepsEveryClaim) {
  const auto save = std::filesystem::path(testing::TempDir()) / "rewards-restart.db";
  std::filesystem::remove(save);
  auto clock = std::make_shared<ManualWallClock>(2024, 5, 6, 9, 0);
  EngineOptions options;
  options.savePath = save;
  std::int32_t coinsAfterClaims = 0;
  {
    Engine engine(options);
    engine.service<DailyRewards>().setClock(clock);
    SavedState(engine.store()).setLevelvalue1(10);
    ASSERT_TRUE(engine.world().loadSceneNow(test::kRewardsTestMenu));
    engine.step();
    auto& hub = *AdvanceFeaturesManager::Instance(engine);
    EXPECT_EQ(gameRewards(engine).claimDaily().outcome, ClaimOutcome::Paid);
    EXPECT_EQ(gameRewards(engine).claimTimed(0).outcome, ClaimOutcome::Paid);
    hub.AddProgress(0, 1);
    hub.OnClaimAchievement(0);
    coinsAfterClaims = SavedState(engine.store()).coinsvalue();
    // No milestone bonus at level 10: the menu does not pay them.
    EXPECT_EQ(coinsAfterClaims, 100 + timedRewardList()[0].coins + achievementList()[0].reward);
  }
  Engine engine(options);
  engine.service<DailyRewards>().setClock(clock);
  ASSERT_TRUE(engine.world().loadSceneNow(test::kRewardsTestMenu));
  engine.step();
  auto& rewards = gameRewards(engine);
  EXPECT_FALSE(rewards.daily().claimable);
  EXPECT_EQ(rewards.daily().lastClaimedDay, 1);
  EXPECT_FALSE(rewards.timed(0).ready);
  EXPECT_TRUE(gameAchievements(engine).unlocked(0));
  AdvanceFeaturesManager::Instance(engine)->OnClaimAchievement(0);
  // Claims are not paid twice, and opening the menu again at level 10 pays
  // no milestone bonus.
  EXPECT_EQ(SavedState(engine.store()).coinsvalue(), coinsAfterClaims);

  clock->advanceDays(1);
  EXPECT_EQ(rewards.daily().day, 2);
  std::filesystem::remove(save);
}

}  // namespace
}  // namespace sniper
