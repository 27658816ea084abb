// Rewarded-video buttons: coins and health are paid only when the ad manager
// put a video on screen, once per loaded video; with no fill nothing is paid
// and the game is never held up.
#include "ads/showrewardedvideoad.h"

#include <gtest/gtest.h>

#include <limits>

#include "ads/AdsTestScene.h"

namespace sniper {
namespace {

// Stands in for the mission's health checker: counts its health rewards.
class HealthCheckerDouble : public ScriptOf<HealthCheckerDouble> {
 public:
  static constexpr std::string_view kClass = "healthchecker";
  static void describe(Operations<HealthCheckerDouble>& ops) {
    ops("Onwatch", &HealthCheckerDouble::Onwatch);
  }
  void Onwatch() { ++rewards; }
  int rewards = 0;
};

class showrewardedvideoadTest : public test::AdsFixture {
 protected:
  void SetUp() override {
    startManager();
    BuildBatch batch(world());
    videos = &addRewardedVideos(spawn("Videos"));
  }
  showrewardedvideoad* videos = nullptr;
};

TEST_F(showrewardedvideoadTest, CoinsVideoPays50OncePerLoadedVideo) {
  store().setInt(keys::coinsvalue, 120);
  videos->Showrewardedad(0);
  EXPECT_EQ(coins(), 120) << "the first press finds no video";
  waitForLoads();
  videos->Showrewardedad(7);
  EXPECT_EQ(coins(), 170);
  videos->Showrewardedad(7);
  EXPECT_EQ(coins(), 170) << "the second press finds the video spent";
  waitForLoads();
  videos->Showrewardedad(0);
  EXPECT_EQ(coins(), 220);
}

TEST_F(showrewardedvideoadTest, CoinsVideoAtTheTopOfTheBalanceStaysThere) {
  store().setInt(keys::coinsvalue, std::numeric_limits<std::int32_t>::max() - 10);
  AdsManager_GT::Loadvideoads(engine);
  waitForLoads();
  videos->Showrewardedad(0);
  EXPECT_EQ(coins(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(showrewardedvideoadTest, HealthVideoCallsOnwatchOfTheScenesHealthChecker) {
  HealthCheckerDouble* checker = nullptr;
  {
    BuildBatch batch(world());
    checker = &spawn("Level").add<HealthCheckerDouble>();
  }
  frame();
  ASSERT_EQ(videos->check.get(), checker);
  videos->Showrewardhealth();
  EXPECT_EQ(checker->rewards, 0);
  waitForLoads();
  videos->Showrewardhealth();
  videos->Showrewardhealth();
  EXPECT_EQ(checker->rewards, 1);

  // Outside a mission scene the check is none and the reward has no taker.
  world().destroyNow(checker->object());
  frame();
  EXPECT_EQ(videos->check.get(), nullptr);
  waitForLoads();
  videos->Showrewardhealth();
  EXPECT_TRUE(shared().check);
}

// With no fill, a frozen offer keeps its own way out: nothing is paid,
// nothing covers the screen, each press asks again, and once the offer
// resumes the game it runs on.
TEST_F(showrewardedvideoadTest, NoFillNeverPaysAndNeverHoldsTheGame) {
  ads().setFillRate(0.0);
  HealthCheckerDouble* checker = nullptr;
  {
    BuildBatch batch(world());
    checker = &spawn("Level").add<HealthCheckerDouble>();
    GameObject& panel = spawn("FailPanel");
    addAdsCaller(panel);
  }
  store().setInt(keys::coinsvalue, 10);
  world().setTimeScale(0.0);  // the critical-health offer froze the game
  const int loadsBefore = ads().loadsStarted();
  for (int i = 0; i < 5; ++i) {
    videos->Showrewardedad(0);
    videos->Showrewardhealth();
    EXPECT_FALSE(ads().showing());
    waitForLoads();
  }
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(checker->rewards, 0);
  EXPECT_GE(ads().loadsStarted() - loadsBefore, 5) << "failed loads are retried on the next press";
  EXPECT_DOUBLE_EQ(world().timeScale(), 0.0) << "the offer, not the ads, decides when to resume";

  world().setTimeScale(1.0);  // the offer bar ran out and resumed the game
  const double before = engine.clock().time;
  videos->Showrewardedad(0);
  videos->Showrewardhealth();
  seconds(1.0);
  EXPECT_DOUBLE_EQ(world().timeScale(), 1.0);
  EXPECT_NEAR(engine.clock().time - before, 1.0, 0.02);
  EXPECT_FALSE(ads().showing());
  EXPECT_EQ(coins(), 10);
}

}  // namespace
}  // namespace sniper
