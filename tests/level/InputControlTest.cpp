// Touch input mapping: scope overlay, direction buttons and sticks, fire
// (vibration every frame), pad edges, buttons, and the zoom/crouch pulses.
#include "level/InputControl.h"

#include <gtest/gtest.h>

#include "level/LevelTestScene.h"
#include "platform/input/TouchInput.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/FpsPlayer.h"

namespace sniper {
namespace {

class InputControlTest : public test::LevelFixture {
 protected:
  void build() {
    buildLevel();
    BuildBatch batch(world());
    auto& rig = *gp->player.get();
    fps = &rig.add<FpsPlayer>();
    input = &rig.add<InputControl>();
    auto& view = spawn("ViewCamera", &rig);
    input->cam = &view.add<Camera>();
    overlay = &spawn("ZoomImage", find("Canvas"));
    overlay->setActive(false);
    input->zoomimage = *overlay;
  }
  TouchInput& touch() { return engine.service<TouchInput>(); }

  FpsPlayer* fps = nullptr;
  InputControl* input = nullptr;
  GameObject* overlay = nullptr;
};

TEST_F(InputControlTest, ScopeOverlayFollowsTheFieldOfView) {
  build();
  frame();
  EXPECT_FALSE(overlay->activeSelf());
  input->cam->fieldOfView = 50.f;
  frame();
  EXPECT_TRUE(overlay->activeSelf());
  input->cam->fieldOfView = 50.5f;
  frame();
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(InputControlTest, DirectionButtonsAndSticks) {
  build();
  touch().press("Left");
  touch().press("Right");
  touch().press("Forward");
  frames(2);
  EXPECT_EQ(input->moveXButton, 0.f);  // left and right cancel
  EXPECT_EQ(input->moveYButton, 1.f);
  EXPECT_TRUE(input->leftHold && input->rightHold && input->forwardHold && !input->backHold);

  // The dead zone is radial: a small sideways push alone is dead.
  touch().setAxis("Joystick Move X", -0.15f);
  frames(20);
  EXPECT_EQ(input->moveStick(), Vec2(0.f));
  EXPECT_EQ(input->moveX, 0.f);
  // A button and the stick in the same direction clamp to 1.
  touch().setAxis("Joystick Move X", 0.f);
  touch().setAxis("Joystick Move Y", 1.f);
  frames(20);
  EXPECT_FLOAT_EQ(input->moveY, 1.f);
  touch().release("Forward");
  touch().press("Back");
  frames(2);
  EXPECT_FLOAT_EQ(input->moveY, 0.f);  // back −1 plus the stick's +1

  // Look: signed square at 60 frames a second, then the dead zone, plus the
  // raw mouse axis.
  touch().setAxis("Joystick Look Y", 0.4f);  // 0.16 after the curve: dead
  touch().setAxis("Mouse Y", 0.25f);
  frames(20);
  EXPECT_FLOAT_EQ(input->lookY, 0.25f);
  touch().setAxis("Joystick Look Y", 0.f);
  touch().setAxis("Joystick Look X", -1.f);
  frames(20);
  EXPECT_NEAR(input->lookX, -1.f, 1e-4f);
  EXPECT_NEAR(input->AccelerateInput(0.5f), 0.25f, 1e-4f);
}

TEST_F(InputControlTest, HoldingFireVibratesEveryFrame) {
  build();
  frame();
  touch().press("Fire");
  frame();
  EXPECT_TRUE(input->fireHold);
  EXPECT_TRUE(input->firePress);
  frames(4);
  EXPECT_FALSE(input->firePress);
  EXPECT_EQ(engine.app().vibrations(), 5);
  touch().release("Fire");
  frame();
  EXPECT_FALSE(input->fireHold);
  touch().setAxis("Xbox R Trigger", 0.11f);  // the trigger counts above 0.1, raw
  frame();
  EXPECT_TRUE(input->fireHold);
  EXPECT_EQ(engine.app().vibrations(), 6);
  EXPECT_TRUE(input->enemiesAlerted());
}

TEST_F(InputControlTest, FirstFireAlertsTheEnemiesOnce) {
  EnemyAI* ai;
  {
    BuildBatch batch(world());
    build();
    ai = &spawn("Soldier").add<EnemyAI>();
  }
  frame();
  EXPECT_EQ(ai->attackRange, 0.f);
  touch().press("Fire");
  frame();
  EXPECT_EQ(ai->shootingRange, 1000.f);
  EXPECT_EQ(ai->attackRange, 1000.f);
  EXPECT_EQ(ai->hearingRange, 1000.f);
  ai->attackRange = 0.f;  // the final shot disarms its target like this
  touch().release("Fire");
  frame();
  touch().press("Fire");
  frames(3);
  EXPECT_EQ(ai->attackRange, 0.f);
}

TEST_F(InputControlTest, RestartingStopsFireAndFreezesTheOtherFields) {
  build();
  touch().press("Fire");
  touch().press("Jump");
  frame();
  ASSERT_TRUE(input->fireHold && input->jumpHold);
  fps->restarting = true;
  touch().release("Jump");
  touch().press("Left");
  frame();
  EXPECT_FALSE(input->fireHold);
  EXPECT_TRUE(input->jumpHold);
  EXPECT_FALSE(input->leftHold);
  input->cam->fieldOfView = 40.f;  // the scope overlay still follows the view
  frame();
  EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(InputControlTest, PadDirectionsPressOnTheFirstFrameOnly) {
  build();
  touch().setAxis("Xbox Dpad X", 1.f);
  frame();
  EXPECT_TRUE(input->xboxDpadRightHold);
  EXPECT_TRUE(input->xboxDpadRightPress);
  frame();
  EXPECT_TRUE(input->xboxDpadRightHold);
  EXPECT_FALSE(input->xboxDpadRightPress);
  touch().setAxis("Xbox Dpad X", -1.f);
  frames(3);  // the smoothed axis crosses zero on the way
  EXPECT_TRUE(input->xboxDpadLeftHold);
  EXPECT_FALSE(input->xboxDpadRightHold);
  touch().setAxis("Xbox Dpad X", 0.f);
  touch().setAxis("Xbox Dpad Y", -1.f);
  frames(20);
  EXPECT_FALSE(input->xboxDpadLeftHold || input->xboxDpadLeftPress || input->xboxDpadRightPress);
  EXPECT_TRUE(input->xboxDpadDownHold);
  EXPECT_FALSE(input->xboxDpadDownPress);
  EXPECT_FALSE(input->xboxDpadUpHold);
}

TEST_F(InputControlTest, ButtonsMapToTheirFields) {
  build();
  for (const char* name : {"Reload", "Jump", "Use", "Select Weapon 3", "Select Weapon 0", "Pause"})
    touch().press(name);
  frame();
  EXPECT_TRUE(input->reloadPress && input->jumpHold && input->jumpPress && input->useHold &&
              input->usePress && input->selectWeap3Press && input->selectWeap0Press &&
              input->pausePress);
  EXPECT_FALSE(input->selectWeap1Press || input->selectWeap9Press || input->usePressUp);
  touch().release("Use");
  frame();
  EXPECT_TRUE(input->usePressUp);
  EXPECT_FALSE(input->reloadPress || input->usePress || input->useHold);
  EXPECT_TRUE(input->jumpHold);
}

TEST_F(InputControlTest, ZoomAndCrouchButtonsGiveOneFramePulses) {
  build();
  frame();
  press("OnzoomClickdown");
  EXPECT_TRUE(input->zoomHold && input->zoomPress);
  EXPECT_FALSE(input->crouchHold);  // not crouched: no crouch pulse
  frame();
  EXPECT_FALSE(input->zoomHold || input->zoomPress);

  // Crouching while zoomed in zooms out too: one pulse of each.
  overlay->setActive(true);
  input->cam->fieldOfView = 30.f;
  press("OncrouchClickdown");
  EXPECT_TRUE(input->crouchHold && input->zoomHold && input->zoomPress);
  frame();
  EXPECT_FALSE(input->crouchHold || input->zoomHold);

  // Zoom pressed while crouched and zoomed in: one crouch pulse (standing up)
  // and one zoom pulse, and no endless hand-over between the two buttons.
  setAnimState("Crouch Idle");
  press("OnzoomClickdown");
  EXPECT_TRUE(input->crouchHold && input->zoomHold && input->zoomPress);
  frame();
  EXPECT_FALSE(input->crouchHold || input->zoomHold || input->zoomPress);
  setAnimState("Idle");

  // Paused, the pulse lasts until the game runs again.
  world().setTimeScale(0.0);
  press("crouch");
  press("OnzoomClickdown");
  frames(3);
  EXPECT_TRUE(input->zoomHold && input->crouchHold);
  press("makecrouchfalse");
  EXPECT_FALSE(input->crouchHold);
  world().setTimeScale(1.0);
  frame();
  EXPECT_FALSE(input->zoomHold);
}

}  // namespace
}  // namespace sniper
