// The mission's and the shooting range's desktop and touch bindings.
#include "content/GameInputBindings.h"

#include <string>

#include "level/InputControl.h"
#include "level/autoshot.h"
#include "level/bullettime/PlayerMovementController.h"
#include "level/bullettime/PlayerShootingController.h"
#include "platform/input/PointerInput.h"

namespace sniper {

InputBindings gameInputBindings() {
  InputBindings b;
  b.controlsReader = std::string(InputControl::kClass);
  b.moveX = "Joystick Move X";
  b.moveY = "Joystick Move Y";
  b.arrowsX = "Joystick Look X";
  b.arrowsY = "Joystick Look Y";
  b.lookX = "Mouse X";
  b.lookY = "Mouse Y";
  b.scroll = "Mouse Scroll Wheel";
  b.moveLeft = 'A';
  b.moveRight = 'D';
  b.moveForward = 'W';
  b.moveBack = 'S';
  b.keyButtons = {{'A', "Left"}, {'D', "Right"}, {'W', "Forward"}, {'S', "Back"}, {'R', "Reload"}};
  for (int k = 0; k <= 9; ++k) b.keyButtons.push_back({'0' + k, "Select Weapon " + std::to_string(k)});
  // A click fires the rifle; with the last soldier left the rifle's FIRE is
  // hidden and the click takes the final shot, for a desktop player as for
  // a finger. Space takes the final shot too.
  const std::string shoot(autoshot::kShootInput);
  b.fireButtons = {{"Fire", "Fire", "FIRE", 0}, {shoot, shoot, "SHOT", PointerInput::kKeySpace}};
  // HOLD BREATH beside FIRE steadies the scope; Shift on a desktop.
  b.holdButton = {"Hold Breath", "HOLD BREATH", PointerInput::kKeyLeftShift};
  b.presses = {{'C', -1, {"OncrouchClickdown", "crouch"}},
               {'N', -1, {"OnNightVisionClick"}},
               {0, PointerInput::kSecondaryButton, {"OnzoomClickdown"}}};
  b.resumeOperation = "OnResumeClick";
  b.pauseOperation = "OnPauseClick";
  b.canvasRoot = "Canvas";
  return b;
}

InputBindings rangeInputBindings() {
  // The range's rig reads the mouse, the wheel and WASD itself; the window
  // adds only the fingers: the same stick, look drag and FIRE as in the
  // missions (FIRE shows while the scope is up, the only time it fires),
  // with the SCOPE button and zoom slider on the range's canvas.
  InputBindings b;
  b.controlsReader = std::string(PlayerShootingController::kClass);
  b.mouseThroughTouchLayer = false;
  b.moveX = std::string(PlayerMovementController::MOVE_X);
  b.moveY = std::string(PlayerMovementController::MOVE_Y);
  b.lookX = std::string(PlayerMovementController::LOOK_X);
  b.lookY = std::string(PlayerMovementController::LOOK_Y);
  b.scroll = std::string(PlayerShootingController::ZOOM_AXIS);
  const std::string fire(PlayerShootingController::FIRE_BUTTON);
  b.fireButtons = {{fire, "Fire", "FIRE", 0}};
  b.pauseOperation = "OnPauseClick";
  b.canvasRoot = "Canvas";
  return b;
}

std::vector<InputBindings> inputBindingSets() { return {gameInputBindings(), rangeInputBindings()}; }

}  // namespace sniper
