// The rewards hub: daily payments by day, the achievement payment paid once,
// unknown and locked achievements paid nothing, the timed reward paid the
// prize its panel announces, and one hub per engine across scene loads with
// the frame-rate and screen settings applied.
#include <gtest/gtest.h>

#include "platform/render/Rendering.h"
#include "rewards/AdvanceFeaturesManager.h"
#include "rewards/RewardsCatalog.h"
#include "rewards/RewardsTestScene.h"
#include "state/Keys.h"

namespace sniper {
namespace {

// The tests load a scene, reach the hub through its per-engine Instance, and judge a claim by the
// saved coin count and by the log. Store, clock and log come from the fixture and live as long as
// its engine, so payments are measured against a known balance and log lines from a mark taken
// just before the claim. The claim lines asked for on the error channel are the normal trace of a
// claim and are expected even when nothing is paid.
class AdvanceFeaturesManagerTest : public test::RewardsFixture {
 protected:
  // Looked up again on every call, because loading a scene replaces the hub; a reference kept
  // across a load would point at the old one.
  AdvanceFeaturesManager& hub() {
    AdvanceFeaturesManager* h = AdvanceFeaturesManager::Instance(engine);
    EXPECT_NE(h, nullptr);
    return *h;
  }
};

TEST_F(AdvanceFeaturesManagerTest, DailyPaymentIsAHundredTimesTheDayForDaysOneToSeven) {
  loadMenu();
  struct Case {
    int day;
    std::int32_t paid;
  };
  // Covers both ends of the paid range and the values just outside it. Day -2 matters because a
  // plain 100 * day would take 200 coins away.
  for (const Case c :
       {Case{1, 100}, Case{3, 300}, Case{7, 700}, Case{8, 0}, Case{0, 0}, Case{-2, 0}}) {
    // The balance carries over between cases (1100 after days 1, 3 and 7), so only the difference
    // is compared.
    const std::int32_t before = coins();
    const auto mark = log().mark();
    hub().OnClaimDailyReward(c.day);
    EXPECT_EQ(coins() - before, c.paid) << "day " << c.day;
    EXPECT_TRUE(log().containsSince(
        mark, "Claimed Daily Reward With Day : " + std::to_string(c.day), LogChannel::Error));
  }
}

TEST_F(AdvanceFeaturesManagerTest, AnAchievementPaysItsRewardOnceAndOnlyWhenUnlocked) {
  AchievementDef def;
  def.header = "TEST";
  def.reward = 250;
  def.target = 2;
  // With this list, index 0 is the only valid achievement and 7 below is unknown. The target of 2
  // keeps it locked until progress is added.
  engine.service<Achievements>().setList({def});
  loadMenu();
  // A balance other than zero shows that the reward is added and does not replace the coins: 1000
  // + 250 = 1250.
  SavedState(store()).setCoinsvalue(1000);

  const auto locked = log().mark();
  hub().OnClaimAchievement(0);  // locked: nothing, but the claim is logged
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(SavedState(store()).achievementClaimed(0), 0);
  EXPECT_EQ(log().countSince(locked, "Claimed Achievement  With Index : 0"), 1u);

  hub().AddProgress(0, 2);
  const auto mark = log().mark();
  hub().OnClaimAchievement(0);
  EXPECT_EQ(coins(), 1250);
  // Read through the raw key, which ties the test to the stored form of the claim as well as to
  // the accessor.
  EXPECT_EQ(store().getInt(keys::achievementClaimed(0), 0), 1);
  hub().OnClaimAchievement(0);
  EXPECT_EQ(coins(), 1250);
  // The mark was taken after the locked claim, so the two lines are the paid claim and the
  // repeated one that paid nothing.
  EXPECT_EQ(log().countSince(mark, "Claimed Achievement  With Index : 0"), 2u);

  const auto unknown = log().mark();
  hub().OnClaimAchievement(7);
  EXPECT_EQ(coins(), 1250);
  // Asks whether the key exists, since reading it with a default of 0 could not tell a missing key
  // from a stored 0.
  EXPECT_FALSE(store().has(keys::achievementClaimed(7)));
  EXPECT_TRUE(log().containsSince(unknown, "achievement 7 does not exist", LogChannel::Error));
  EXPECT_TRUE(log().containsSince(unknown, "Claimed Achievement  With Index : 7", LogChannel::Error));
}

TEST_F(AdvanceFeaturesManagerTest, ATimedClaimPaysThePrizeTheNoticeAnnounces) {
  loadMenu();
  frame();
  // Rewards are indexed from zero but their scene objects are numbered from one, so index 1
  // belongs to "Reward2".
  const auto& reward = gameRewards(engine).timedRewards()[1];
  const auto sounds = audio().mark();
  const auto mark = log().mark();
  ASSERT_TRUE(click("Canvas/MainPanel/TimeRewardPanel/Reward2/Claim"));
  EXPECT_EQ(coins(), reward.coins);
  EXPECT_TRUE(log().containsSince(mark, "Claimed Time Reward With Index : 1", LogChannel::Error));
  GameObject* notice = find("Canvas/MainPanel/TimeRewardPanel/Notice");
  ASSERT_TRUE(notice && notice->activeSelf());
  EXPECT_NE(find("Canvas/MainPanel/TimeRewardPanel/Notice/Body")
                ->get<Text>()
                ->text.find("+" + std::to_string(reward.coins) + " COINS"),
            std::string::npos);
  EXPECT_EQ(audio().countSince(sounds, "btnclick"), 1);
  EXPECT_EQ(audio().countSince(sounds, "claim"), 1);

  // Waiting: the button is not usable and a direct claim pays nothing.
  frame();
  EXPECT_FALSE(click("Canvas/MainPanel/TimeRewardPanel/Reward2/Claim"));
  // Goes past the button to the scene event, so the wait must be enforced by the claim itself and
  // not only by the button's state.
  press("ClaimTimedReward", "1");
  EXPECT_EQ(coins(), reward.coins);
  // Advances by exactly the wait, which pins the boundary: the reward is ready once the full time
  // has passed, not one second later.
  clock->advanceSeconds(reward.waitSeconds);
  frame();
  EXPECT_TRUE(click("Canvas/MainPanel/TimeRewardPanel/Reward2/Claim"));
  EXPECT_EQ(coins(), 2 * reward.coins);
}

TEST_F(AdvanceFeaturesManagerTest, OneHubPerEngineAfterEverySceneLoad) {
  loadMenu();
  auto& render = engine.service<RenderSettings>();
  EXPECT_EQ(render.targetFrameRate, 60);
  EXPECT_EQ(render.sleepTimeout, RenderSettings::kNeverSleep);
  AdvanceFeaturesManager* first = AdvanceFeaturesManager::Instance(engine);

  // Moves the setting off its expected value, so the 60 checked below can only come from the new
  // hub applying it again.
  render.targetFrameRate = 30;
  world().loadScene(test::kRewardsTestMenu);
  frame();
  EXPECT_EQ(world().findAll<AdvanceFeaturesManager>().size(), 1u);
  EXPECT_NE(AdvanceFeaturesManager::Instance(engine), first);  // the newest wins
  EXPECT_EQ(render.targetFrameRate, 60);

  world().loadScene("failscene");
  frame();
  ASSERT_EQ(world().findAll<AdvanceFeaturesManager>().size(), 1u);
  EXPECT_EQ(world().findAll<AdvanceFeaturesManager>()[0], AdvanceFeaturesManager::Instance(engine));

  // Another engine has its own hub and never sees this one.
  Engine other;
  // The first engine has a hub at this point, so null here shows that the lookup is not shared
  // across the process.
  EXPECT_EQ(AdvanceFeaturesManager::Instance(other), nullptr);
  ASSERT_TRUE(other.world().loadSceneNow(test::kRewardsTestMenu));
  EXPECT_NE(AdvanceFeaturesManager::Instance(other), AdvanceFeaturesManager::Instance(engine));
}

}  // namespace
}  // namespace sniper
