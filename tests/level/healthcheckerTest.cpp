// Health offers, the power timer, the draining bars and the ammunition
// refill, on the real player rig.
#include "level/healthchecker.h"

#include <gtest/gtest.h>

#include "content/Prefabs.h"
#include "level/GamePlay.h"
#include "level/giveammo.h"
#include "level/healthbarslider.h"
#include "level/powerlockedtimer.h"
#include "support/TestScene.h"
#include "platform/components/fps/AmmoDisplay.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/HealthDisplay.h"
#include "platform/components/fps/Weapon.h"
#include "platform/components/fps/WeaponList.h"
#include "platform/core/SceneRegistry.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Runs the health checker and the ammunition refill against the real player rig, with the panels
// and labels they need built by hand. Tests set the shown health or the shown ammunition, advance
// frames so the scripts can react, then press a button by its handler name and check panels, time
// scale and the player's values. The offers stop game time, so their bars have to drain by frames.
class HealthTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    // The batch keeps the objects from starting until every reference below is wired.
    BuildBatch batch(world());
    auto& canvas = spawn("Canvas");
    player = &buildPlayerRig(world(), &canvas);
    auto& hub = spawn("Level");
    gameplay = &hub.add<GamePlay>();
    // Panels start hidden, so one that is active later was shown by the code under test.
    auto panel = [&](const char* name) {
      auto& o = spawn(name, &canvas);
      o.setActive(false);
      return &o;
    };
    power = panel("PowerOffer");
    video = panel("HealthVideo");
    failed = panel("MissionFailed");
    noVideo = panel("NoVideo");
    calm = panel("Calm");
    timerLabel = panel("PowerTimer");
    auto& bar = spawn("Bar", &canvas).add<Image>();
    // The timer sits on the very label it hides, so it starts running only when that label is
    // shown.
    auto& pt = timerLabel->add<powerlockedtimer>();
    pt.timer = &timerLabel->add<Text>();
    checker = &hub.add<healthchecker>();
    checker->healthtimertext = timerLabel;
    checker->enimiesaichanger = calm;
    checker->healthui = power;
    checker->playerhealth = player->get<FpsPlayer>();
    checker->health = find("Canvas/HealthDisplay")->get<HealthDisplay>();
    checker->health1 = &spawn("Percent", &canvas).add<Text>();
    checker->levelfail = failed;
    checker->watchvideo = video;
    checker->barimg = &bar;
    checker->novideoavailable = noVideo;
  }
  // Changes only the number on the display; the player's real health keeps its value unless a test
  // sets it too.
  void setShownHealth(float v) { checker->health->shownValue = v; }
  float fill() { return checker->barimg->fillAmount; }

  GameObject* player = nullptr;
  GamePlay* gameplay = nullptr;
  healthchecker* checker = nullptr;
  GameObject *power, *video, *failed, *noVideo, *calm, *timerLabel;
};

TEST_F(HealthTest, LowHealthOffersThePowerOnce) {
  frame();
  setShownHealth(29.f);
  frame();
  EXPECT_EQ(checker->health1->text, "29%");
  EXPECT_TRUE(power->activeSelf());
  EXPECT_EQ(world().timeScale(), 0.0);
  press("Onhealthdisablerclick");
  EXPECT_FALSE(power->activeSelf());
  EXPECT_TRUE(calm->activeSelf());
  EXPECT_TRUE(gameplay->enimiesbahviourcheck);
  EXPECT_EQ(world().timeScale(), 1.0);
  // Even lower than the first 29, so only the memory of the earlier offer can keep the panel
  // hidden.
  setShownHealth(20.f);
  frame();
  EXPECT_FALSE(power->activeSelf()) << "offered once per mission";
}

TEST_F(HealthTest, PowerTimerCountsTwelveSecondsThenHandsBack) {
  frame();
  setShownHealth(29.f);
  frame();
  press("Onhealthdisablerclick");
  frame();
  EXPECT_EQ(timerLabel->get<Text>()->text, "12");
  // 12 - 10.5 leaves about 1.5 s, so the label stays; 0.6 s more leaves about 0.9 s, which is
  // under one second and ends the power.
  seconds(10.5);
  EXPECT_TRUE(timerLabel->activeSelf());
  EXPECT_TRUE(gameplay->enimiesbahviourcheck);
  seconds(0.6);
  EXPECT_FALSE(timerLabel->activeSelf()) << "hidden once less than one second is left";
  EXPECT_FALSE(gameplay->enimiesbahviourcheck);
}

TEST_F(HealthTest, CriticalHealthDrainsTheOfferIntoTheFailedPanel) {
  frame();
  setShownHealth(7.f);
  frame();
  EXPECT_TRUE(video->activeSelf());
  EXPECT_EQ(world().timeScale(), 0.0);
  // One frame takes 0.005 off the full bar although the time scale is 0.
  EXPECT_NEAR(fill(), 0.995f, 1e-6);
  // That makes 199 frames and a nominal fill of 1 - 199 x 0.005 = 0.005, right at the edge with
  // the offer still open. Two more frames take it below.
  frames(198);
  EXPECT_TRUE(video->activeSelf());
  EXPECT_FALSE(failed->activeSelf());
  frames(2);
  EXPECT_FALSE(video->activeSelf());
  EXPECT_TRUE(failed->activeSelf());
  // The shown health is still 7, so skipping does not get the player out of the failed state.
  press("OnSkipclick");
  frame();
  EXPECT_TRUE(failed->activeSelf()) << "the failed panel returns while health stays critical";
}

TEST_F(HealthTest, WatchedVideoHealsOrRevivesAndResumes) {
  struct Case {
    float health;
    float after;  // real health, and what the label shows
  };
  // A living player gets the heal of 80; one the heal ignores (below 1) is
  // brought back to the 70 the label shows.
  const Case cases[] = {{7.f, 87.f}, {0.5f, 70.f}, {0.f, 70.f}};
  // The cases share one scene: each watched video must refill the bar and restore the time scale,
  // or the next case would start from a half-drained offer.
  frame();
  auto* fps = player->get<FpsPlayer>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    // Real and shown health are set together, because the heal acts on the first and the label is
    // checked through the second.
    fps->health = c.health;
    setShownHealth(c.health);
    // Ten frames use about 0.05 of the bar, far too little for the offer to run out before the
    // button is pressed.
    frames(10);
    press("Onwatch");
    EXPECT_EQ(world().timeScale(), 1.0);
    EXPECT_EQ(fill(), 1.f);
    EXPECT_FLOAT_EQ(fps->health, c.after);
    EXPECT_FALSE(fps->dead());
    EXPECT_FLOAT_EQ(checker->health->shownValue, c.after);
    EXPECT_FALSE(video->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
  }
}

TEST_F(HealthTest, DrainingBarsActJustAboveTheFiveThousandth) {
  auto& panel = spawn("Offer");
  auto& bar = spawn("OfferBar", &panel).add<Image>();
  auto& slider = panel.add<healthbarslider>();
  slider.barimg = &bar;
  bar.fillAmount = 0.0101f;
  // With game time stopped, the bar can only move if it drains per frame.
  world().setTimeScale(0.0);
  frame();  // 0.0051: still above
  EXPECT_TRUE(panel.activeSelf());
  frame();  // 0.0001 <= 0.005000812
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(world().timeScale(), 1.0);
}

// A scene of its own, because this bar ends by loading another scene. The fill starts at 0.02 so
// that a few frames are enough to empty it.
const test::TestScene testBarsliderScene{"test.barslider", [](World& w) {
  auto& panel = w.create("TimeUp");
  auto& bar = w.create("Bar", &panel).add<Image>();
  bar.fillAmount = 0.02f;
  panel.add<barslider>().barimg = &bar;
}};

TEST_F(HealthTest, FailBarLoadsTheFailScene) {
  load("test.barslider");
  world().setTimeScale(0.0);
  frames(5);
  EXPECT_EQ(world().activeSceneName(), "failscene");
  EXPECT_EQ(world().timeScale(), 1.0);
}

class AmmoTest : public test::SceneFixture {
 protected:
  // Builds the rig with the saved rifle index `gun` and a refill script worth 30 rounds. The index
  // is stored first, so whatever reads it at start-up finds it.
  giveammo& build(int gun) {
    store().setInt(keys::gunvalue, gun);
    BuildBatch batch(world());
    auto& canvas = spawn("Canvas");
    buildPlayerRig(world(), &canvas);
    panel = &spawn("OutOfAmmo", &canvas);
    panel->setActive(false);
    auto& g = spawn("Ammo").add<giveammo>();
    g.ammofailscreen = panel;
    g.ammovalue = find("Canvas/AmmoDisplay")->get<AmmoDisplay>();
    g.ammoToAdd = 30;
    return g;
  }
  GameObject* panel = nullptr;
};

TEST_F(AmmoTest, FindsTheShopRifleAndRefillsUpToItsMaximum) {
  auto& g = build(2);
  // The weapon reference is not set by build(); the script finds it during these first frames.
  frames(3);
  ASSERT_TRUE(g.EquippedWeaponComponent);
  EXPECT_EQ(g.weaponNumber, 17);
  EXPECT_EQ(g.EquippedWeaponComponent->weaponNumber, 17);
  Weapon& rifle = *g.EquippedWeaponComponent;
  rifle.maxAmmo = 100;
  // 80 + 30 would be 110, so the refill has to stop at the maximum of 100.
  rifle.ammo = 80;
  g.givegunammo();
  EXPECT_EQ(rifle.ammo, 100);
  g.givegunammo();
  EXPECT_EQ(rifle.ammo, 100) << "a full rifle only hides the panel";
}

TEST_F(AmmoTest, EmptyRifleShowsTheOfferOnceUntilRefilled) {
  auto& g = build(0);
  frames(3);
  auto* display = g.ammovalue.get();
  Weapon& rifle = *g.EquippedWeaponComponent;
  rifle.loaded = 0;
  rifle.ammo = 0;
  frames(2);
  // The shown counts are set to zero by hand as well, so both the rifle and the display agree that
  // nothing is left.
  display->shownLoaded = 0;
  display->shownReserve = 0;
  frame();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(g.failcheck);
  g.givegunammo();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_GT(rifle.ammo, 0);
  // The flag that holds back a second offer is cleared some time after the refill, not by the call
  // itself; 2.1 s is enough.
  seconds(2.1);
  EXPECT_FALSE(g.failcheck);
}

// A saved gun index outside the shop reads as the first rifle.
TEST_F(AmmoTest, GunIndexOutsideTheShopRefillsTheFirstRifle) {
  auto& g = build(9);
  frames(3);
  EXPECT_TRUE(g.EquippedWeaponComponent);
  // Shown by hand, since this rifle is not empty; otherwise the hidden panel below would prove
  // nothing.
  panel->setActive(true);
  g.givegunammo();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace sniper
