// The player rig: heal rules, zoom and crouch pulses, looking.
#include <gtest/gtest.h>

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
    display->shownValue = 70.f;
    player->heal(c.amount, false);
    EXPECT_FLOAT_EQ(player->health, c.health) << c.start << " + " << c.amount;
    EXPECT_FLOAT_EQ(display->shownValue, c.shown) << c.start << " + " << c.amount;
  }
  player->health = 40.f;
  player->maxHealth = 50.f;
  player->heal(80.f, false);
  EXPECT_FLOAT_EQ(player->health, 50.f);
}

TEST_F(FpsPlayerTest, DamageLowersHealthToZeroAndShowsIt) {
  frame();
  player->applyDamage(30.4f);
  EXPECT_FLOAT_EQ(player->healthDisplays[0]->shownValue, 70.f);
  player->applyDamage(500.f);
  EXPECT_FLOAT_EQ(player->health, 0.f);
  EXPECT_TRUE(player->dead());
  frame();
  EXPECT_EQ(find("Canvas/HealthDisplay")->get<Text>()->text, "0");
}

TEST_F(FpsPlayerTest, ZoomPulseNarrowsTheViewAndTheNextOneWidensIt) {
  GameObject& held = *camera().object().findChild(prefabs::kGunAndHandName);
  frame();
  const float restY = held.localPosition().y;
  EXPECT_FLOAT_EQ(camera().fieldOfView, 60.f);
  in->zoomHold = true;  // held over several frames: still one toggle
  frames(3);
  in->zoomHold = false;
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

TEST_F(FpsPlayerTest, ZoomEasesInRealTimeEvenWhenTheGameIsFrozen) {
  frame();
  world().setTimeScale(0.0);
  pulse(&PlayerInputFields::zoomHold);
  frames(10);
  EXPECT_LE(camera().fieldOfView, 50.f);
}

TEST_F(FpsPlayerTest, CrouchPulseTogglesCrouchIdleAndLowersTheView) {
  frame();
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
  EXPECT_NEAR(player->yaw(), 15.f, 1e-3f);
  EXPECT_FLOAT_EQ(player->pitch(), -player->pitchLimit);

  player->setView(90.f, 0.f);
  in->moveY = 1.f;
  seconds(1.0);
  in->moveY = 0.f;
  EXPECT_NEAR(rig->position().x, player->walkSpeed, 0.15f);
  EXPECT_NEAR(rig->position().z, 0.f, 1e-3f);

  player->lookAt(player->eyePosition() + Vec3(0.f, 1.f, 1.f));
  EXPECT_NEAR(player->yaw(), 0.f, 1e-3f);
  EXPECT_NEAR(player->pitch(), -45.f, 1e-3f);
  EXPECT_NEAR(player->viewDirection().y, std::sqrt(0.5f), 1e-3f);
}

}  // namespace
}  // namespace sniper
