// The mission's fight cues on the real mission scene: the open-sight
// crosshair, hit and kill markers, the hurt flash and the marker toward
// the shooter, the low-health edge, the breath bar, the countdown warning,
// and night vision in the night missions only.
#include "level/CombatHud.h"

#include <gtest/gtest.h>

#include "level/InputControl.h"
#include "level/NightVision.h"
#include "level/leveltimer.h"
#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/Weapon.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Loads the real gameplay scene for a chosen level, drives the player, weapon and input directly,
// and checks which cues the HUD then shows. play() has to come first, since it fills the pointers
// that zoom() and fireAtNearest() use unchecked, and again after another scene load. Cues follow
// the game state on a later frame, so the tests step time between an action and its check. The
// direction test needs no scene, as it calls static functions.
class CombatHudTest : public test::SceneFixture {
 protected:
  void play(int level) {
    // Stored before the load, so that the scene comes up for this level.
    store().setInt(keys::levelvalue1, level);
    ASSERT_TRUE(load(scenes::gameplay));
    seconds(3.5);  // past the intro
    hud = world().findFirst<CombatHud>();
    player = world().findFirst<FpsPlayer>();
    input = world().findFirst<InputControl>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(player, nullptr);
  }
  // An unset reference counts as not shown, so a passing ASSERT_TRUE(shown(...)) also proves that
  // the reference can be followed.
  bool shown(const ObjRef& o) { return o.get() && o->activeInHierarchy(); }
  template <class T>
  bool shown(const Ref<T>& w) { return w.get() && w->object().activeInHierarchy(); }
  // A toggle: a second call leaves the scope again. The frames let the change take effect before
  // anything is checked.
  void zoom() {
    input->OnzoomClickdown();
    frames(12);
  }
  // Fires at the nearest living soldier's chest.
  CharacterDamage* fireAtNearest() {
    CharacterDamage* target = nullptr;
    float best = 1e9f;
    for (CharacterDamage* e : world().findAll<CharacterDamage>())
      if (!e->dead() && distance(e->object().position(), player->eyePosition()) < best)
        best = distance(e->object().position(), player->eyePosition()), target = e;
    if (!target) return nullptr;
    GameObject* chest = target->object().findChild("Pelvis")->findChild("Chest");
    // Aims at the collider's centre turned into world space, not at the chest object's origin, so
    // the shot goes where the hit volume is.
    player->lookAt(chest->transformPoint(chest->get<Collider>()->center()));
    // The trigger is held only around the direct fire() call; left set, it would still read as
    // held in the frame that follows.
    input->fireHold = true;
    player->activeWeapon()->fire();
    input->fireHold = false;
    frame();
    return target;
  }
  CombatHud* hud = nullptr;
  FpsPlayer* player = nullptr;
  InputControl* input = nullptr;
};

TEST_F(CombatHudTest, CrosshairInOpenSightOnlyAndMarkersForAHitAndAKill) {
  play(1);
  EXPECT_TRUE(shown(hud->crosshair));
  zoom();
  EXPECT_FALSE(shown(hud->crosshair));
  EXPECT_TRUE(shown(hud->breathbar));

  CharacterDamage* target = fireAtNearest();
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->dead());
  EXPECT_TRUE(shown(hud->killmarker));
  EXPECT_FALSE(shown(hud->hitmarker)) << "a kill shows the kill marker alone";
  // The wait is taken from the HUD's own duration plus a margin, so retuning the marker does not
  // break the test.
  seconds(hud->killMarkerSeconds + 0.1);
  EXPECT_FALSE(shown(hud->killmarker));

  // A tough soldier takes a hit and stays up: the hit marker.
  for (CharacterDamage* e : world().findAll<CharacterDamage>()) e->health = 1000.f;
  seconds(player->activeWeapon()->fireInterval);
  // The first target is dead and gets skipped, so this picks another soldier; that is why health
  // was raised on all of them.
  target = fireAtNearest();
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(target->dead());
  EXPECT_TRUE(shown(hud->hitmarker));
  EXPECT_FALSE(shown(hud->killmarker));
  seconds(hud->markerSeconds + 0.1);
  EXPECT_FALSE(shown(hud->hitmarker));
}

TEST_F(CombatHudTest, HurtFlashesTheEdgeAndPointsAtTheShooterLowHealthStaysTinted) {
  play(1);
  EXPECT_FALSE(shown(hud->hurtflash));
  const Vec3 eye = player->eyePosition();
  // A point 50 units to the player's right: forward turned by the yaw plus 90 degrees. The arrow
  // should therefore sit at (hurtMarkerRadius, 0) from its centre.
  const Vec3 right = eye + eulerToQuat({0.f, player->yaw() + 90.f, 0.f}) * kForward * 50.f;
  player->applyDamage(10.f, right);
  frame();
  EXPECT_TRUE(shown(hud->hurtflash));
  ASSERT_TRUE(shown(hud->hurtmarker));
  EXPECT_NEAR(hud->hurtmarker->rect.offset.x, hud->hurtMarkerRadius, 1.f);
  EXPECT_NEAR(hud->hurtmarker->rect.offset.y, 0.f, 1.f);
  seconds(hud->hurtMarkerSeconds + 0.1);
  EXPECT_FALSE(shown(hud->hurtflash));
  EXPECT_FALSE(shown(hud->hurtmarker));
  EXPECT_FALSE(shown(hud->lowhealth));

  // Leaves a fifth of full health whatever the first hit took: with a maximum of 100 and 90 left,
  // the damage is 70 and 20 remain.
  player->applyDamage(player->health - player->maxHealth * 0.2f);  // no known source
  frame();
  EXPECT_TRUE(shown(hud->hurtflash));
  EXPECT_FALSE(shown(hud->hurtmarker));
  seconds(5.0);
  EXPECT_TRUE(shown(hud->lowhealth)) << "low health keeps its tint";
  player->heal(50.f, false);
  frame();
  EXPECT_FALSE(shown(hud->lowhealth));
}

TEST(CombatHudDirection, TheMarkerPointsWhereTheShooterIsSeenFrom) {
  struct Case {
    const char* where;
    float yaw;
    Vec3 from;
    Vec2 expected;
  } cases[] = {
      {"ahead", 0.f, {0.f, 0.f, 10.f}, {0.f, 1.f}},
      {"behind", 0.f, {0.f, 0.f, -10.f}, {0.f, -1.f}},
      {"right", 0.f, {10.f, 5.f, 0.f}, {1.f, 0.f}},
      {"left, turned half round", 180.f, {10.f, 0.f, 0.f}, {-1.f, 0.f}},
      {"straight above", 0.f, {0.f, 10.f, 0.f}, {0.f, 1.f}},
  };
  // Height must not count: "right" is 5 units up and still gives (1, 0). At yaw 180 a shooter on
  // +x is on the left, hence (-1, 0). One straight above has no horizontal direction, and the
  // expected answer is up, not a division by zero.
  for (const Case& c : cases) {
    const Vec2 d = CombatHud::towardShooter(Vec3(0.f), c.yaw, c.from);
    EXPECT_NEAR(d.x, c.expected.x, 1e-4f) << c.where;
    EXPECT_NEAR(d.y, c.expected.y, 1e-4f) << c.where;
  }
  EXPECT_STREQ(CombatHud::hurtArrowSprite({1.f, 0.f}), "hurtarrow_e");
  EXPECT_STREQ(CombatHud::hurtArrowSprite({0.f, 1.f}), "hurtarrow_n");
  EXPECT_STREQ(CombatHud::hurtArrowSprite({-0.7f, -0.71f}), "hurtarrow_sw");
  // About 11 degrees off straight down, which still snaps to plain south; the input need not have
  // unit length.
  EXPECT_STREQ(CombatHud::hurtArrowSprite({0.2f, -1.f}), "hurtarrow_s");
}

TEST_F(CombatHudTest, CountdownTurnsRedFromTenSecondsAndTheBreathBarEmptiesWhileHeld) {
  play(1);
  leveltimer* timer = world().findFirst<leveltimer>();
  ASSERT_NE(timer, nullptr);
  Text* label = timer->time.get();
  ASSERT_NE(label, nullptr);
  // Read before the clock is changed, while the label still has its ordinary colour.
  const Color normal = label->color;
  timer->Minutes = 0;
  timer->Seconds = 10;
  frame();
  EXPECT_FLOAT_EQ(label->color.r, hud->warnColor.r);
  EXPECT_FLOAT_EQ(label->color.g, hud->warnColor.g);
  // Ten is the last value inside the warning and eleven the first outside it. Going back up must
  // restore the colour, so the warning may not latch.
  timer->Seconds = 11;
  frame();
  EXPECT_FLOAT_EQ(label->color.g, normal.g);

  zoom();
  Image* bar = hud->breathbar.get();
  ASSERT_TRUE(shown(hud->breathbar));
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
  input->breathHold = true;  // as the touch layer's "Hold Breath" sets it
  InputControl* in = input;
  for (int i = 0; i < 60; ++i) {
    // Set again before each frame, so the hold does not depend on the flag lasting from one frame
    // to the next.
    in->breathHold = true;
    frame();
  }
  EXPECT_LT(bar->fillAmount, 0.9f);
  EXPECT_TRUE(player->cameraControl->sway().holding());
  // The bar's state is said in a word as well as by its colour.
  ASSERT_TRUE(shown(hud->breathstate));
  EXPECT_EQ(hud->breathstate->text, "STEADY");
  // Stops as soon as the breath is spent, with 300 frames as the limit; the ASSERT after the loop
  // tells the two endings apart.
  for (int i = 0; i < 300 && !player->cameraControl->sway().spent(); ++i) {
    in->breathHold = true;
    frame();
  }
  ASSERT_TRUE(player->cameraControl->sway().spent());
  // One more frame lets the HUD pick up the spent state before its word is read.
  frame();
  EXPECT_EQ(hud->breathstate->text, "WINDED");
  EXPECT_TRUE(shown(hud->breathstate));
}

TEST_F(CombatHudTest, NightVisionOnlyInTheNightMissionsAndOnlyThroughTheScope) {
  // Belongs to the engine, not to a scene, so the same reference serves across the loads below and
  // a setting left on would carry over.
  auto& render = engine.service<RenderSettings>();
  play(30);
  NightVision* nv = world().findFirst<NightVision>();
  ASSERT_NE(nv, nullptr);
  EXPECT_TRUE(nv->nightMission());
  EXPECT_FALSE(shown(nv->nightvisionbutton));
  zoom();
  EXPECT_TRUE(shown(nv->nightvisionbutton));
  ASSERT_TRUE(press("OnNightVisionClick"));
  frame();
  EXPECT_TRUE(render.nightVision);
  zoom();  // out of the scope: plain sight again
  EXPECT_FALSE(render.nightVision);
  // No second press here: the choice made earlier is kept while out of the scope and applies again
  // on zooming in.
  zoom();
  EXPECT_TRUE(render.nightVision);
  // Leaving the mission puts it back off for the next scene.
  ASSERT_TRUE(load(scenes::mainmenu));
  frame();
  EXPECT_FALSE(render.nightVision);

  play(5);
  // The earlier pointer came from the scene that was left, so it is looked up anew.
  nv = world().findFirst<NightVision>();
  zoom();
  EXPECT_FALSE(shown(nv->nightvisionbutton));
  // Calls the handler directly, since the button is hidden: a day mission must refuse night vision
  // itself, even in the scope.
  nv->OnNightVisionClick();
  frame();
  EXPECT_FALSE(render.nightVision);
}

}  // namespace
}  // namespace sniper
