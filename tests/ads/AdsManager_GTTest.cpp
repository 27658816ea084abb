// Ad manager: start-up requests with the ids of the settings file, the
// rewarded-video check, the interstitial cycle, the banner choice, and the
// first-wins rule across scenes and engines.
#include "ads/AdsManager_GT.h"

#include <gtest/gtest.h>

#include "ads/AdsIds_GT.h"
#include "ads/AdsTestScene.h"
#include "support/TestScene.h"
#include "platform/core/SceneRegistry.h"

namespace sniper {
namespace {

// Drives the ad manager through its static calls and checks the state it shares within one engine,
// the ads service and the log. Most tests start a manager, keep a copy of the current ad handle,
// make a call and compare handles, since a replaced handle is the sign of a new request. Loads and
// showings need time to pass, so waitForLoads() or seconds() stands between a request and the
// checks that depend on it. The banner and registration tests build further engines, because the
// shared state belongs to one engine.
class AdsManager_GTTest : public test::AdsFixture {};

TEST_F(AdsManager_GTTest, StartRequestsBannerAndInterstitialWithTheSettingsIds) {
  // The ids are set before the manager starts, because the requests made at start already carry
  // them.
  engine.settings().set("ads.app_id", "app-from-file");
  engine.settings().set("ads.banner_id", "banner-from-file");
  engine.settings().set("ads.interstitial_id", "inter-from-file");
  engine.settings().set("ads.rewarded_id", "video-from-file");
  GameObject& root = startManager();

  EXPECT_TRUE(root.keptAcrossLoads());
  ASSERT_TRUE(shared().bannerView && shared().interstitial && shared().Myrewardads);
  EXPECT_EQ(shared().bannerView->unitId(), "banner-from-file");
  EXPECT_EQ(shared().interstitial->unitId(), "inter-from-file");
  EXPECT_EQ(shared().Myrewardads->unitId(), "video-from-file");
  EXPECT_FALSE(shared().Myrewardads->isLoading()) << "no video is requested at start";
  waitForLoads();
  EXPECT_TRUE(ads().initialized());
  EXPECT_EQ(ads().appId(), "app-from-file");
  EXPECT_TRUE(log().containsSince(0, "HandleAdLoaded event received."));
  EXPECT_TRUE(log().containsSince(0, "HandleInterstitialLoaded event received."));
}

// The first video call finds none; the next, once loaded, shows it and
// resumes a frozen game; the one after finds the video spent.
TEST_F(AdsManager_GTTest, ShowvideoadsReportsWhetherAVideoWentOnScreen) {
  startManager();
  // With nothing loaded, this call only starts the load that the second call relies on.
  AdsManager_GT::Showvideoads(engine);
  EXPECT_FALSE(shared().check);
  EXPECT_TRUE(shared().Myrewardads->isLoading());
  EXPECT_FALSE(ads().showing());

  waitForLoads();
  // Time is frozen first, so that the 1.0 expected below can come only from the call.
  world().setTimeScale(0.0);
  AdsManager_GT::Showvideoads(engine);
  EXPECT_TRUE(shared().check);
  EXPECT_DOUBLE_EQ(world().timeScale(), 1.0);
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(ads().showing()->format, AdFormat::Rewarded);

  // No frame runs after the second call; freezing again shows that a call without a video leaves
  // the time scale alone.
  world().setTimeScale(0.0);
  AdsManager_GT::Showvideoads(engine);
  EXPECT_FALSE(shared().check);
  EXPECT_DOUBLE_EQ(world().timeScale(), 0.0) << "no video, no resume";
  EXPECT_TRUE(shared().Myrewardads->isLoading()) << "a load is under way for the next try";
}

TEST_F(AdsManager_GTTest, ShowInterstitialBeforeAnyLoadStillReplacesTheHandle) {
  startManager();
  auto first = shared().interstitial;
  AdsManager_GT::ShowInterstitial(engine);
  EXPECT_NE(shared().interstitial, first);
  EXPECT_FALSE(ads().showing()) << "nothing had loaded";

  // A loaded one shows, is replaced at once, and its close asks for another.
  waitForLoads();
  // Read again after the wait, since the call above replaced the first handle.
  auto loaded = shared().interstitial;
  ASSERT_TRUE(loaded->isLoaded());
  AdsManager_GT::ShowInterstitial(engine);
  EXPECT_EQ(ads().showing()->format, AdFormat::Interstitial);
  auto afterShow = shared().interstitial;
  EXPECT_NE(afterShow, loaded);
  // The mark is set after the show call, so the opened event must be logged during the frames that
  // follow, not inside the call.
  const auto mark = log().mark();
  // Running 0.1 seconds past the show duration lets the ad close by itself. One showing thus
  // replaces the handle twice: once in the call, once on closing.
  seconds(ads().showDuration() + 0.1);
  EXPECT_FALSE(ads().showing());
  EXPECT_TRUE(log().containsSince(mark, "HandleInterstitialOpened event received"));
  EXPECT_TRUE(log().containsSince(mark, "HandleInterstitialClosed event received"));
  EXPECT_NE(shared().interstitial, afterShow);
}

TEST_F(AdsManager_GTTest, IsInterstitialReadyRequestsAnotherUntilOneHasLoaded) {
  startManager();
  auto first = shared().interstitial;
  EXPECT_FALSE(AdsManager_GT::IsInterstitialReady(engine));
  EXPECT_NE(shared().interstitial, first);
  waitForLoads();
  auto loaded = shared().interstitial;
  // Once an ad has loaded, asking must leave the handle alone; a replacement here would throw away
  // the loaded ad.
  EXPECT_TRUE(AdsManager_GT::IsInterstitialReady(engine));
  EXPECT_EQ(shared().interstitial, loaded);
}

TEST_F(AdsManager_GTTest, BannerKeepsTheAuthorsChoiceWhileBannerSizeReadsSmartBanner) {
  struct Case {
    BannerSize size;
    BannerPosition position;
    AdSize expectSize;
    AdPosition expectPosition;
  };
  const Case cases[] = {
      {BannerSize::Leaderboard, BannerPosition::Bottom, AdSize::leaderboard(), AdPosition::Bottom},
      {BannerSize::MediumRectangle, BannerPosition::Top, AdSize::mediumRectangle(), AdPosition::Top},
      {BannerSize::IABBanner, BannerPosition::BottomRight, AdSize::iabBanner(), AdPosition::BottomRight},
      {BannerSize::SmartBanner, BannerPosition::Center, AdSize::smartBanner(), AdPosition::Center},
      // Values outside the lists leave the defaults: standard size, top.
      {static_cast<BannerSize>(9), static_cast<BannerPosition>(-1), AdSize::banner(), AdPosition::Top},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case keeps the banner of the case before out of the shared state.
    Engine e;
    {
      BuildBatch batch(e.world());
      GameObject& root = addAdsManager(e.world());
      // Set while the batch is open, before the step in which the manager starts and builds its
      // banner from these fields.
      root.get<AdsIds_GT>()->bannerSize = c.size;
      root.get<AdsIds_GT>()->bannerPosition = c.position;
    }
    e.step();
    auto& s = AdsManager_GT::shared(e);
    // The shared field stays at SmartBanner in every case, so the chosen size shows only on the
    // banner view.
    EXPECT_EQ(s.bannerSize, BannerSize::SmartBanner);
    EXPECT_EQ(s.bannerView->size(), c.expectSize) << static_cast<int>(c.size);
    EXPECT_EQ(s.bannerView->position(), c.expectPosition) << static_cast<int>(c.position);
  }
}

void buildSecondAdsScene(World& w) { addAdsManager(w); }
// The name must match the one given to load() below.
const test::TestScene testAdsSecondScene{"test.ads-second", buildSecondAdsScene};

TEST_F(AdsManager_GTTest, FirstManagerWinsAndSurvivesSceneLoads) {
  GameObject& first = startManager();
  AdsManager_GT* manager = first.get<AdsManager_GT>();
  auto video = shared().Myrewardads;

  ASSERT_TRUE(load("test.ads-second"));
  // The frames give a duplicate time to start; had it done so, the video handle compared below
  // would be a new one.
  frames(2);
  EXPECT_EQ(world().findAll<AdsManager_GT>(), std::vector<AdsManager_GT*>{manager});
  EXPECT_EQ(AdsManager_GT::Instance(engine), manager);
  EXPECT_EQ(shared().Myrewardads, video) << "the duplicate never started";

  // Registration is per engine: a new engine has none until its scene brings one.
  Engine other;
  EXPECT_EQ(AdsManager_GT::Instance(other), nullptr);
  {
    BuildBatch batch(other.world());
    addAdsManager(other.world());
  }
  other.step();
  AdsManager_GT* otherManager = AdsManager_GT::Instance(other);
  ASSERT_NE(otherManager, nullptr);
  EXPECT_NE(otherManager, manager);
  // Checked again after the second engine has its own manager, to show that registering there
  // leaves this engine's entry alone.
  EXPECT_EQ(AdsManager_GT::Instance(engine), manager);
}

TEST_F(AdsManager_GTTest, InstanceFindsAnUnregisteredManagerInTheScene) {
  GameObject& root = startManager();
  AdsManager_GT* manager = root.get<AdsManager_GT>();
  // Clears only the registration and leaves the manager in the world, so Instance() has to search
  // for it and then store what it finds.
  shared()._instance = Ref<AdsManager_GT>();
  EXPECT_EQ(AdsManager_GT::Instance(engine), manager);
  EXPECT_EQ(shared()._instance.get(), manager);
}

}  // namespace
}  // namespace sniper
