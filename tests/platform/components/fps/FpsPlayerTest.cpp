// The player rig: heal rules, zoom and crouch pulses, looking.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/HealthDisplay.h"
#include "FpsTestScene.h"

namespace sniper {
namespace {

class FpsPlayerTest : public test::FpsScene {};

TEST_F(FpsPlayerTest, HealAddsCapsShowsRoundedHealthAndSkipsTheDead) {
  frame();
  HealthDisplay* display = player->healthDisplays.at(0).get();
  ASSERT_NE(display, nullptr);
  struct Case {
    float start, amount, health, shown;
  } cases[] = {
      {50.f, 10.5f, 60.5f, 60.f},   // a half rounds to the even neighbour
      {50.f, 11.5f, 61.5f, 62.f},
      {20.f, 80.f, 100.f, 100.f},   // capped at the maximum
      {1.f, 80.f, 81.f, 81.f},      // 1 is alive
      {0.9f, 80.f, 0.9f, 70.f},     // below 1: nothing, the display keeps 70
      {0.f, 80.f, 0.f, 70.f},
  };
  for (const Case& c : cases) {
    player->health = c.start;
    // 70 is a marker: a heal that is refused must leave it, while one that works overwrites it.
    display->shownValue = 70.f;
    player->heal(c.amount, false);
    EXPECT_FLOAT_EQ(player->health, c.health) << c.start << " + " << c.amount;
    EXPECT_FLOAT_EQ(display->shownValue, c.shown) << c.start << " + " << c.amount;
  }
  // The cap has to follow the field and not a fixed 100: 40 + 80 would be 120, held at 50.
  player->health = 40.f;
  player->maxHealth = 50.f;
  player->heal(80.f, false);
  EXPECT_FLOAT_EQ(player->health, 50.f);
}

TEST_F(FpsPlayerTest, DamageLowersHealthToZeroAndShowsIt) {
  frame();
  // 100 - 30.4 leaves 69.6, which is shown as 70.
  player->applyDamage(30.4f);
  EXPECT_FLOAT_EQ(player->healthDisplays[0]->shownValue, 70.f);
  player->applyDamage(500.f);
  EXPECT_FLOAT_EQ(player->health, 0.f);
  EXPECT_TRUE(player->dead());
  frame();
  // The text is read only after a frame, whereas shownValue changes within the call itself.
  EXPECT_EQ(find("Canvas/HealthDisplay")->get<Text>()->text, "0");
}

TEST_F(FpsPlayerTest, ZoomPulseNarrowsTheViewAndTheNextOneWidensIt) {
  GameObject& held = *camera().object().findChild(prefabs::kGunAndHandName);
  frame();
  // Taken before zooming, because the drop is measured from the rest height and the rifle must
  // come back to exactly this value.
  const float restY = held.localPosition().y;
  EXPECT_FLOAT_EQ(camera().fieldOfView, 60.f);
  in->zoomHold = true;  // held over several frames: still one toggle
  frames(3);
  in->zoomHold = false;
  // Ten frames for the view to ease in. The checks below want the exact angle, so the easing has
  // to arrive at its target and not just come close.
  frames(10);
  EXPECT_TRUE(player->zoomed());
  EXPECT_LE(camera().fieldOfView, 50.f);
  EXPECT_FLOAT_EQ(camera().fieldOfView, player->activeWeapon()->zoomFov);
  // Through the scope the rifle is out of sight below the view.
  EXPECT_FLOAT_EQ(held.localPosition().y, restY - camera().object().get<CameraControl>()->viewModelDrop);

  pulse(&PlayerInputFields::zoomHold);
  frames(10);
  EXPECT_FALSE(player->zoomed());
  EXPECT_FLOAT_EQ(camera().fieldOfView, 60.f);
  EXPECT_FLOAT_EQ(held.localPosition().y, restY);
}

TEST_F(FpsPlayerTest, WheelChangesMagnificationWithinTheRifleRangeAndSlowsTheLook) {
  frame();
  Weapon& rifle = *player->activeWeapon();
  const optics::ScopeRange range = player->scopeRange();
  // The wheel steps below need room. In a narrow range they could run into the upper end, and the
  // expected product would no longer hold.
  ASSERT_GT(range.maxMagnification(), range.minMagnification() * 1.5f);
  in->mouseWheel = 3.f;  // unzoomed the wheel does nothing
  frame();
  in->mouseWheel = 0.f;
  EXPECT_FLOAT_EQ(player->magnification(), range.minMagnification());

  pulse(&PlayerInputFields::zoomHold);
  frames(10);
  EXPECT_NEAR(camera().fieldOfView, rifle.zoomFov, 1e-3f);
  // Gives the yaw turned in one frame for a given look input. The input is cleared afterwards so
  // that later frames do not go on turning.
  const auto turnFor = [&](float look) {
    const float before = player->yaw();
    in->lookX = look;
    frame();
    in->lookX = 0.f;
    return player->yaw() - before;
  };
  // The reference turn has to be measured before the wheel narrows the view.
  const float turnWide = turnFor(1.f);
  in->mouseWheel = 2.f;
  frame();
  // The wheel is cleared after a single frame, since each further frame would zoom again. Two
  // notches multiply the magnification by the step twice.
  in->mouseWheel = 0.f;
  frames(10);
  EXPECT_NEAR(player->magnification(), range.minMagnification() * player->wheelZoomStep * player->wheelZoomStep, 1e-3f);
  EXPECT_LT(camera().fieldOfView, rifle.zoomFov);
  // Look sensitivity follows the field of view.
  EXPECT_NEAR(turnFor(1.f) / turnWide, player->zoomedFov() / rifle.zoomFov, 1e-3f);

  in->mouseWheel = 100.f;  // far past the end: held at the narrowest step
  frame();
  in->mouseWheel = 0.f;
  frames(10);
  EXPECT_NEAR(player->magnification(), range.maxMagnification(), 1e-3f);
  EXPECT_NEAR(camera().fieldOfView, range.narrowestFov, 1e-2f);
  // The zoom pulse still widens to the unzoomed view, and comes back to the
  // magnification chosen.
  pulse(&PlayerInputFields::zoomHold);
  frames(10);
  EXPECT_FLOAT_EQ(camera().fieldOfView, player->normalFov);
  pulse(&PlayerInputFields::zoomHold);
  frames(10);
  EXPECT_NEAR(camera().fieldOfView, range.narrowestFov, 1e-2f);
}

TEST_F(FpsPlayerTest, BadScopeDataIsMendedWithOneErrorLineAndTheViewStaysFinite) {
  frame();
  Weapon& rifle = *player->activeWeapon();
  // Only lines logged after the mark are counted, so earlier messages cannot upset the exact count
  // of one.
  const auto mark = log().mark();
  rifle.maxMagnification = 0.f;  // no range in its data
  rifle.zoomFov = -5.f;
  pulse(&PlayerInputFields::zoomHold);
  in->mouseWheel = 5.f;
  frames(10);
  in->mouseWheel = 0.f;
  frames(10);
  // The broken values stay in place for over twenty frames, yet the error may appear only once and
  // not on each frame that reads them.
  EXPECT_EQ(log().countSince(mark, "weapon '" + rifle.displayName + "'"), 1u);
  EXPECT_TRUE(std::isfinite(camera().fieldOfView));
  EXPECT_NEAR(camera().fieldOfView, optics::kDefaultZoomFov, 1e-3f);

  // A field of view of no width never reaches the camera.
  const auto before = log().mark();
  // The camera already stands at the default zoom view, so what shows here is that the zero is
  // reported and not taken over.
  camera().object().get<CameraControl>()->setTargetFov(0.f);
  frames(10);
  EXPECT_TRUE(log().containsSince(before, "field of view 0", LogChannel::Error));
  EXPECT_NEAR(camera().fieldOfView, optics::kDefaultZoomFov, 1e-3f);
}

TEST_F(FpsPlayerTest, ZoomEasesInRealTimeEvenWhenTheGameIsFrozen) {
  frame();
  // At time scale 0 game time stands still, so easing driven by it would never leave the unzoomed
  // 60 degrees.
  world().setTimeScale(0.0);
  pulse(&PlayerInputFields::zoomHold);
  frames(10);
  EXPECT_LE(camera().fieldOfView, 50.f);
}

TEST_F(FpsPlayerTest, CrouchPulseTogglesCrouchIdleAndLowersTheView) {
  frame();
  // The standing height is kept for both directions: crouching must go more than 0.5 below it, and
  // standing up must return to it.
  const float standing = player->eyePosition().y;
  EXPECT_EQ(characterAnimator().currentState(), "Idle");
  pulse(&PlayerInputFields::crouchHold);
  frames(30);
  EXPECT_TRUE(player->crouched());
  EXPECT_EQ(characterAnimator().currentState(), "Crouch Idle");
  EXPECT_LT(player->eyePosition().y, standing - 0.5f);

  pulse(&PlayerInputFields::crouchHold);
  frames(30);
  EXPECT_EQ(characterAnimator().currentState(), "Idle");
  EXPECT_NEAR(player->eyePosition().y, standing, 1e-4f);
}

TEST_F(FpsPlayerTest, LookTurnsYawAndClampsPitchWalkMovesAlongTheView) {
  frame();
  in->lookX = 10.f;
  in->lookY = 100.f;
  frame();
  in->lookX = in->lookY = 0.f;
  // A look input of 10 turns 15 degrees, or 1.5 degrees per unit when not zoomed.
  EXPECT_NEAR(player->yaw(), 15.f, 1e-3f);
  // A positive lookY looks up, and up is negative pitch, so the large input ends at the negative
  // limit.
  EXPECT_FLOAT_EQ(player->pitch(), -player->pitchLimit);

  // Yaw 90 faces +X, so walking forward must change x and leave z alone.
  player->setView(90.f, 0.f);
  in->moveY = 1.f;
  seconds(1.0);
  in->moveY = 0.f;
  EXPECT_NEAR(rig->position().x, player->walkSpeed, 0.15f);
  EXPECT_NEAR(rig->position().z, 0.f, 1e-3f);

  // The target is one unit up and one ahead, a slope of 45 degrees. The view's y is then the sine
  // of 45 degrees, which is the square root of 0.5.
  player->lookAt(player->eyePosition() + Vec3(0.f, 1.f, 1.f));
  EXPECT_NEAR(player->yaw(), 0.f, 1e-3f);
  EXPECT_NEAR(player->pitch(), -45.f, 1e-3f);
  EXPECT_NEAR(player->viewDirection().y, std::sqrt(0.5f), 1e-3f);
}

}  // namespace
}  // namespace sniper
