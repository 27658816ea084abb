// The shooting range by touch: the touch layer's SCOPE, FIRE, pinch, look
// drag and stick work the scoped rifle rig beside the mouse and keys, the
// zoom slider and the scope's view follow each other, FIRE and the slider
// show only with the scope up, and the player's look settings reach the rig.
#include <gtest/gtest.h>

#include <cmath>

#include "level/bullettime/PlayerMovementController.h"
#include "level/bullettime/PlayerShootingController.h"
#include "level/bullettime/Scope.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class GameSceneTest : public test::SceneFixture {
 protected:
  void open() {
    ASSERT_TRUE(load("Game"));
    frames(2);
    rig = world().findFirst<PlayerShootingController>();
    movement = world().findFirst<PlayerMovementController>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(movement, nullptr);
    scope = rig->scope.get();
    slider = find("Canvas/Controls/ZoomSlider")->get<Slider>();
  }
  TouchInput& touch() { return engine.service<TouchInput>(); }
  // A tap quicker than a frame.
  void quickTap(std::string_view name) {
    touch().press(name);
    touch().release(name);
    frame();
  }
  float fov() { return scope->scopeCamera->fieldOfView; }
  bool shown(std::string_view path) { return find(path)->activeInHierarchy(); }

  PlayerShootingController* rig = nullptr;
  PlayerMovementController* movement = nullptr;
  Scope* scope = nullptr;
  Slider* slider = nullptr;
};

TEST_F(GameSceneTest, TheScopeButtonPinchAndSliderWorkTheScope) {
  open();
  EXPECT_FALSE(shown("Canvas/Controls/Fire"));
  EXPECT_FALSE(shown("Canvas/Controls/ZoomSlider"));
  EXPECT_TRUE(shown("Canvas/Controls/Zoom"));
  quickTap(PlayerShootingController::SCOPE_BUTTON);
  EXPECT_TRUE(rig->isScopeEnabled);
  EXPECT_TRUE(shown("Canvas/Controls/Fire"));
  EXPECT_TRUE(shown("Canvas/Controls/ZoomSlider"));
  EXPECT_FLOAT_EQ(fov(), scope->maxScopeFOV);
  EXPECT_FLOAT_EQ(slider->value, slider->minValue);

  // Spreading two fingers narrows the view; the slider follows.
  touch().setAxis(PlayerShootingController::ZOOM_AXIS, 2.f);
  frames(3);
  touch().setAxis(PlayerShootingController::ZOOM_AXIS, 0.f);
  frame();
  const float pinched = fov();
  EXPECT_LT(pinched, scope->maxScopeFOV);
  EXPECT_GT(slider->value, slider->minValue);

  // The slider's ends are the scope's ends; its middle is the geometric
  // middle of the magnification.
  slider->setValue(slider->maxValue, true);
  frame();
  EXPECT_NEAR(fov(), scope->minScopeFOV, 1e-3f);
  EXPECT_NEAR(slider->value, slider->maxValue, 1e-4f);
  slider->setValue(slider->minValue + 0.5f * (slider->maxValue - slider->minValue), true);
  frame();
  auto halfTan = [](float deg) { return std::tan(deg * 3.14159265f / 360.f); };
  const float m = halfTan(scope->maxScopeFOV) / halfTan(fov());
  const float top = halfTan(scope->maxScopeFOV) / halfTan(scope->minScopeFOV);
  EXPECT_NEAR(m, std::sqrt(top), 1e-2f);

  // SCOPE again lowers it: FIRE and the slider go, and FIRE fires nothing.
  quickTap(PlayerShootingController::SCOPE_BUTTON);
  frame();
  EXPECT_FALSE(rig->isScopeEnabled);
  EXPECT_FALSE(shown("Canvas/Controls/Fire"));
  EXPECT_FALSE(shown("Canvas/Controls/ZoomSlider"));
  quickTap(PlayerShootingController::FIRE_BUTTON);
  EXPECT_FALSE(rig->isShooting);
}

TEST_F(GameSceneTest, TheStickWalksAndTheLookDragTurns) {
  open();
  GameObject& player = movement->object();
  const Vec3 start = player.position();
  // A resting thumb inside the dead zone does not walk.
  touch().setAxis(PlayerMovementController::MOVE_Y, 0.15f);
  seconds(0.5);
  EXPECT_NEAR(player.position().z, start.z, 0.01f);
  touch().setAxis(PlayerMovementController::MOVE_Y, 1.f);
  seconds(0.5);
  touch().setAxis(PlayerMovementController::MOVE_Y, 0.f);
  EXPECT_GT(player.position().z, start.z + 0.2f);

  const float yaw = movement->currentRotationY, pitch = movement->currentRotationX;
  touch().setAxis(PlayerMovementController::LOOK_X, 3.f);
  touch().setAxis(PlayerMovementController::LOOK_Y, 3.f);
  frame();
  touch().setAxis(PlayerMovementController::LOOK_X, 0.f);
  touch().setAxis(PlayerMovementController::LOOK_Y, 0.f);
  frame();
  EXPECT_GT(movement->currentRotationY, yaw);
  EXPECT_LT(movement->currentRotationX, pitch);  // dragging up looks up
}

TEST_F(GameSceneTest, ThePlayersLookSettingsReachTheRig) {
  store().setFloat(keys::SensitivityValue, 2.f);
  store().setFloat(keys::ScopedSensitivityValue, 0.5f);
  store().setInt(keys::InvertLookFlag, 1);
  open();
  EXPECT_FLOAT_EQ(movement->maxMouseSensivity, 2.f);
  EXPECT_FLOAT_EQ(movement->minMouseSensivity, 0.06f);
  const float pitch = movement->currentRotationX;
  touch().setAxis(PlayerMovementController::LOOK_Y, 3.f);
  frame();
  EXPECT_GT(movement->currentRotationX, pitch);  // inverted: dragging up looks down
}

}  // namespace
}  // namespace sniper
