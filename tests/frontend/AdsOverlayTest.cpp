// Where the ads stand-in's banners sit on screen, and which presses the ads
// take from the game.
#include "frontend/AdsOverlay.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace sniper {
namespace {

// Pins down the geometry of ad banners and the routing of presses. The first test runs a table of
// positions, sizes and screens through bannerRect; the second drives a real AdsService through
// load, press and show, stepping the engine between stages.
TEST(AdsOverlayTest, BannersSitAtTheirPositionAndScaleWithTheScreen) {
  struct Case {
    AdPosition position;
    AdSize size;
    int w, h;
    ScreenRect expect;  // origin at the bottom left
  };
  // At 1280x720 a unit is one pixel, so a 320 wide banner is centred at (1280 - 320) / 2 = 480 and
  // a top one starts at 720 - 50 = 670.
  const Case cases[] = {
      {AdPosition::Bottom, AdSize::banner(), 1280, 720, {480.f, 0.f, 320.f, 50.f}},
      {AdPosition::Top, AdSize::banner(), 1280, 720, {480.f, 670.f, 320.f, 50.f}},
      {AdPosition::TopRight, AdSize::banner(), 1280, 720, {960.f, 670.f, 320.f, 50.f}},
      {AdPosition::BottomLeft, AdSize::banner(), 1280, 720, {0.f, 0.f, 320.f, 50.f}},
      {AdPosition::Center, AdSize::mediumRectangle(), 1280, 720, {490.f, 235.f, 300.f, 250.f}},
      {AdPosition::Bottom, AdSize::smartBanner(), 1280, 720, {0.f, 0.f, 1280.f, 50.f}},
      // A 20:9 phone in landscape: 1.5 screen pixels a unit.
      {AdPosition::Bottom, AdSize::banner(), 2400, 1080, {960.f, 0.f, 480.f, 75.f}},
      // Never wider or taller than the screen.
      {AdPosition::Bottom, AdSize::leaderboard(), 400, 60, {0.f, 0.f, 400.f, 60.f}},
  };
  for (const Case& c : cases) {
    const ScreenRect r = adsoverlay::bannerRect({c.position, c.size, "b"}, c.w, c.h);
    EXPECT_FLOAT_EQ(r.x, c.expect.x) << static_cast<int>(c.position) << " on " << c.w;
    EXPECT_FLOAT_EQ(r.y, c.expect.y) << static_cast<int>(c.position) << " on " << c.w;
    EXPECT_FLOAT_EQ(r.w, c.expect.w) << static_cast<int>(c.position) << " on " << c.w;
    EXPECT_FLOAT_EQ(r.h, c.expect.h) << static_cast<int>(c.position) << " on " << c.w;
  }
}

TEST(AdsOverlayTest, APlaceholderTakesEveryPressAndABannerTakesItsOwn) {
  Engine engine;
  AdsService& ads = engine.service<AdsService>();
  // No latency and a certain fill let one step finish both loads; the two-second show keeps the
  // video up through the step after show().
  ads.setLatency(0.0);
  ads.setFillRate(1.0);
  ads.setShowDuration(2.0);
  int opened = 0;
  auto banner = ads.createBanner("b", AdSize::banner(), AdPosition::Bottom);
  banner->events.opening = [&] { ++opened; };
  banner->load();
  auto video = ads.createRewarded("v");
  video->load();
  engine.step();
  ASSERT_EQ(ads.banners().size(), 1u);
  ASSERT_TRUE(video->isLoaded());

  // The banner covers x 480 to 800 and y 0 to 50, so this point misses it and the next is its
  // centre.
  EXPECT_FALSE(adsTakePress(ads, {100.f, 400.f}, 1280, 720)) << "the game's own press";
  EXPECT_TRUE(adsTakePress(ads, {640.f, 25.f}, 1280, 720)) << "a tap on the banner";
  engine.step();
  EXPECT_EQ(opened, 1);

  video->show();
  engine.step();
  ASSERT_TRUE(ads.showing());
  // The same point was left to the game before the video showed.
  EXPECT_TRUE(adsTakePress(ads, {100.f, 400.f}, 1280, 720)) << "nothing reaches the game under a video";
}

}  // namespace
}  // namespace sniper
