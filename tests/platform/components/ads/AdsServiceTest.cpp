// Ads stand-in: events arrive in the frame loop after the latency (also while
// the game is frozen), the fill rate decides loads with the seeded random
// numbers, a video show consumes the video, and shows close themselves.
#include "platform/components/ads/AdsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class AdsServiceTest : public test::SceneFixture {
 protected:
  AdsService& ads() { return engine.service<AdsService>(); }

  // Records each event of `ad` as a word in `events`.
  void record(AdHandle& ad) {
    // The handlers capture the fixture and append to its `events`. The handles are locals of each
    // test body, so the fixture outlives them.
    ad.events.loaded = [this] { events.push_back("loaded"); };
    ad.events.failedToLoad = [this](const std::string& why) { events.push_back("failed:" + why); };
    ad.events.opening = [this] { events.push_back("opening"); };
    ad.events.closed = [this] { events.push_back("closed"); };
  }

  std::vector<std::string> events;
};

TEST_F(AdsServiceTest, KnobsComeFromTheSettingsFile) {
  // The settings are written before this test first calls ads(), so the service finds them whether
  // it reads them at creation or on use.
  engine.settings().set("ads.latency", "1.5");
  engine.settings().set("ads.fill_rate", "0.25");
  engine.settings().set("ads.show_duration", "4");
  EXPECT_DOUBLE_EQ(ads().latency(), 1.5);
  EXPECT_DOUBLE_EQ(ads().fillRate(), 0.25);
  EXPECT_DOUBLE_EQ(ads().showDuration(), 4.0);
  // The setters clamp to the nearest limit: 7.0 becomes 1.0 and -3.0 becomes 0.0. Values from the
  // settings are treated differently, as the next test shows.
  ads().setFillRate(7.0);
  ads().setLatency(-3.0);
  EXPECT_DOUBLE_EQ(ads().fillRate(), 1.0);
  EXPECT_DOUBLE_EQ(ads().latency(), 0.0);
}

// A setting past any real ad (an hour-long showing, a fill rate of 3) is an
// error naming it, and the stand-in keeps its own value.
TEST_F(AdsServiceTest, KnobsOutOfRangeAreReportedAndNotUsed) {
  engine.settings().set("ads.latency", "-1");
  engine.settings().set("ads.fill_rate", "3");
  // This parses as a number but lies outside 0 to 60, so the duration falls back to 2 instead of
  // being clamped to 60.
  engine.settings().set("ads.show_duration", "1e9");
  EXPECT_DOUBLE_EQ(ads().latency(), 0.5);
  EXPECT_DOUBLE_EQ(ads().fillRate(), 1.0);
  EXPECT_DOUBLE_EQ(ads().showDuration(), 2.0);
  // Searching from position 0 covers the whole log, so it does not matter at which call the error
  // was written.
  EXPECT_TRUE(engine.log().containsSince(0, "settings: ads.show_duration = '1e9' is not a number from 0 to 60; using 2",
                                         LogChannel::Error));
  EXPECT_TRUE(engine.log().containsSince(0, "settings: ads.latency = '-1'", LogChannel::Error));
  EXPECT_TRUE(engine.log().containsSince(0, "settings: ads.fill_rate = '3'", LogChannel::Error));
}

TEST_F(AdsServiceTest, LoadCompletesAfterTheLatencyInRealTimeEvenWhenFrozen) {
  ads().setLatency(0.5);
  auto video = ads().createRewarded("unit");
  record(*video);
  // Game time stands still from here on, so the load can finish only if its latency is counted in
  // real time.
  world().setTimeScale(0.0);
  video->load();
  video->load();  // joins the load under way
  EXPECT_TRUE(events.empty()) << "events never run inside the call";
  EXPECT_TRUE(video->isLoading());
  // With a latency of 0.5 s the load is still pending at 0.4 s and done by 0.6 s. The two load()
  // calls count as one load started and give one "loaded" event.
  seconds(0.4);
  EXPECT_FALSE(video->isLoaded());
  seconds(0.2);
  EXPECT_TRUE(video->isLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(ads().loadsStarted(), 1);
}

TEST_F(AdsServiceTest, FillRateDecidesLoadsWithTheSeededRandomNumbers) {
  // Even with no latency a load completes in the frame loop, so each ad below needs a frame before
  // its result is read.
  ads().setLatency(0.0);
  struct Case {
    double fill;
    int expectLoadedMin, expectLoadedMax;
  };
  // At a fill rate of 0.5, 40 independent loads average 20 successes with a standard deviation of
  // about 3.2. The band from 5 to 35 is over four deviations wide on each side, so a change of
  // seed should not upset it.
  for (Case c : {Case{0.0, 0, 0}, Case{1.0, 40, 40}, Case{0.5, 5, 35}}) {
    ads().setFillRate(c.fill);
    int loaded = 0;
    for (int i = 0; i < 40; ++i) {
      auto ad = ads().createInterstitial("unit");
      ad->load();
      frame();
      loaded += ad->isLoaded() ? 1 : 0;
    }
    EXPECT_GE(loaded, c.expectLoadedMin) << "fill " << c.fill;
    EXPECT_LE(loaded, c.expectLoadedMax) << "fill " << c.fill;
  }
  // Same seed, same outcomes.
  auto outcomes = [](std::uint64_t seed) {
    EngineOptions options;
    options.seed = seed;
    // Each call builds its own engine from the seed, so the random numbers used up by the loads
    // above cannot shift the sequence. The result is one character per load, '1' for filled and
    // '0' for not.
    Engine e(options);
    auto& s = e.service<AdsService>();
    s.setLatency(0.0);
    s.setFillRate(0.5);
    std::string out;
    for (int i = 0; i < 20; ++i) {
      auto ad = s.createRewarded("unit");
      ad->load();
      e.step();
      out += ad->isLoaded() ? '1' : '0';
    }
    return out;
  };
  EXPECT_EQ(outcomes(7), outcomes(7));
}

TEST_F(AdsServiceTest, AnAdWithoutUnitIdFailsToLoad) {
  ads().setLatency(0.0);
  // The fill rate is left at its default of 1.0, so the failure comes from the empty id and not
  // from the draw. It is reported like other results, through an event once a frame has run.
  auto ad = ads().createInterstitial("");
  record(*ad);
  ad->load();
  frame();
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"failed:no ad unit id"});
}

TEST_F(AdsServiceTest, VideoShowConsumesItAndClosesItselfAfterItsDuration) {
  ads().setLatency(0.0);
  ads().setShowDuration(2.0);
  auto video = ads().createRewarded("video-unit");
  record(*video);
  video->load();
  frame();
  ASSERT_TRUE(video->isLoaded());
  // Time is frozen before the show starts, so the countdown below has to run in real time.
  world().setTimeScale(0.0);
  video->show();
  // The video is used up as soon as it is shown, not when it closes, which is why the second
  // show() further down has nothing to put on screen.
  EXPECT_FALSE(video->isLoaded());
  auto on = ads().showing();
  ASSERT_TRUE(on);
  EXPECT_EQ(on->format, AdFormat::Rewarded);
  EXPECT_EQ(on->unitId, "video-unit");
  EXPECT_NEAR(on->secondsLeft, 2.0, 1e-9);
  video->show();  // spent: nothing more goes on screen
  EXPECT_EQ(ads().showsStarted(), 1);
  seconds(1.0);
  ASSERT_TRUE(ads().showing());
  EXPECT_NEAR(ads().showing()->secondsLeft, 1.0, 0.02);
  // The waits add up to 2.05 s, just past the 2 s duration. The event list has a single "opening",
  // so the spent second show() reported nothing either.
  seconds(1.05);
  EXPECT_FALSE(ads().showing());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdsServiceTest, ASecondShowWaitsForTheFirstToClose) {
  ads().setLatency(0.0);
  ads().setShowDuration(1.0);
  auto first = ads().createInterstitial("first");
  auto second = ads().createRewarded("second");
  first->load();
  second->load();
  frame();
  first->show();
  // This show is held back rather than dropped. The first ad closes after 1 s, the second takes
  // the screen by 1.05 s with a full second of its own, and both are over by 2.1 s.
  second->show();
  EXPECT_EQ(ads().showing()->unitId, "first");
  seconds(1.05);
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(ads().showing()->unitId, "second");
  seconds(1.05);
  EXPECT_FALSE(ads().showing());
}

TEST_F(AdsServiceTest, BannerShowsOnceLoadedUntilHiddenOrDestroyed) {
  ads().setLatency(0.0);
  auto banner = ads().createBanner("b", AdSize::leaderboard(), AdPosition::TopRight);
  record(*banner);
  banner->load();
  // No show() is called before this point: the banner goes up by itself once its load completes in
  // the next frame.
  EXPECT_TRUE(ads().banners().empty());
  frame();
  ASSERT_EQ(ads().banners().size(), 1u);
  EXPECT_EQ(ads().banners()[0].size, AdSize::leaderboard());
  EXPECT_EQ(ads().banners()[0].position, AdPosition::TopRight);

  ads().tapBanner(1);  // no such banner
  EXPECT_FALSE(ads().showing());
  ads().tapBanner(0);  // opens the advertiser's page, which closes itself
  EXPECT_EQ(ads().showing()->format, AdFormat::Banner);
  seconds(ads().showDuration() + 0.05);
  // "opening" and "closed" come from the tap. The banner appearing on screen adds nothing beyond
  // "loaded".
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

  banner->hide();
  EXPECT_TRUE(ads().banners().empty());
  // Hiding keeps the loaded ad, so show() brings the banner back at once, without another load or
  // a frame in between. Destroying is final.
  banner->show();
  EXPECT_EQ(ads().banners().size(), 1u);
  banner->destroy();
  EXPECT_TRUE(ads().banners().empty());
  banner->load();
  frame();
  EXPECT_TRUE(ads().banners().empty()) << "a destroyed banner never loads again";
}

TEST_F(AdsServiceTest, InitialisationCallsBackAfterTheLatency) {
  ads().setLatency(0.3);
  bool done = false;
  // `done` is captured by reference, so the callback has to run while this test body is still
  // active; the wait below runs past the 0.3 s latency to make sure of it.
  ads().initialize("app", [&] { done = true; });
  EXPECT_FALSE(ads().initialized());
  seconds(0.35);
  EXPECT_TRUE(done);
  EXPECT_TRUE(ads().initialized());
  EXPECT_EQ(ads().appId(), "app");
}

}  // namespace
}  // namespace sniper
