// Touch controls to first-person input fields, first-fire alert, zoom and
// crouch pulses.
#include "level/InputControl.h"

#include "level/GamePlay.h"
#include "level/StickMath.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/PlayerCharacter.h"
#include "settings/SettingManager.h"

namespace sniper {

namespace {
// Long enough to reach the next frame, short enough to end on it: a press
// is a one-frame pulse for the player rig.
constexpr double kPulseSeconds = 0.0001;
}  // namespace

// Both references are looked up once here, and every use checks them for null, so a scene without
// a GamePlay or an object without an FpsPlayer still runs.
void InputControl::onStart() {
  enemyfireenabler = world().findFirst<GamePlay>();
  PlayerControllerComponent = object().get<FpsPlayer>();
}

// The result depends on frame time as well as stick travel, because the clock's smoothed delta
// goes into the curve. Smoothing keeps one long frame from making the view jump.
float InputControl::AccelerateInput(float input) const {
  return lookResponse(input, static_cast<float>(world().clock().smoothedDelta));
}

// Runs in a fixed order: overlay, player check, sticks and buttons, sums, fire, then pad and
// remaining buttons. The overlay comes before the player check, so it keeps following the camera's
// field of view while the player is restarting.
void InputControl::onFrame() {
  if (GameObject* overlay = zoomimage.get())
    if (Camera* c = cam.get()) overlay->setActive(c->fieldOfView <= kZoomedFieldOfView);

  if (!playerReady()) {
    // Only fireHold is dropped on this path, so a held trigger does not stay on through a restart.
    // The other input fields keep the values of the last full frame.
    fireHold = false;
    return;
  }
  const TouchInput& touch = engine().service<TouchInput>();

  leftHold = touch.held("Left");
  rightHold = touch.held("Right");
  forwardHold = touch.held("Forward");
  backHold = touch.held("Back");
  // The negative direction goes first: Left gives -1 and Right gives 1, and on the next line Back
  // gives -1 and Forward gives 1.
  moveXButton = buttonAxis(leftHold, rightHold);
  moveYButton = buttonAxis(backHold, forwardHold);

  moveInput = applyRadialDeadzone({touch.axis("Joystick Move X"), touch.axis("Joystick Move Y")},
                                  deadzone);
  // The response curve runs before the dead zone, so the dead zone is compared with the curved
  // value. At 60 frames a second a push of 0.5 on one axis arrives as 0.25.
  lookInput = applyRadialDeadzone(
      {AccelerateInput(touch.axis("Joystick Look X")), AccelerateInput(touch.axis("Joystick Look Y"))},
      deadzone);

  // Buttons and stick add up, so the sum needs limiting: Right held (1) with the stick at 0.6
  // gives 1.6, which becomes 1. The look axes below are left unlimited, since mouse movement is
  // not bound to the unit range.
  moveX = clampUnitAxis(moveXButton + moveInput.x);
  moveY = clampUnitAxis(moveYButton + moveInput.y);
  lookX = touch.axisRaw("Mouse X") + lookInput.x;
  lookY = touch.axisRaw("Mouse Y") + lookInput.y;

  // The trigger is analogue and counts as pulled above 0.1; the on-screen button works as an
  // alternative to it.
  if (touch.axisRaw("Xbox R Trigger") > 0.1f || touch.held("Fire")) {
    fireHold = true;
    // One-way latch: ChangeEnimiesBehaviour is called on the first firing frame and not on later
    // ones. The latch is set even when there is no GamePlay to call, and enemiesAlerted() reports
    // it.
    if (!behaviourbool) {
      if (GamePlay* level = enemyfireenabler.get()) level->ChangeEnimiesBehaviour();
      behaviourbool = true;
    }
    // The device vibrates only while the player keeps vibration on.
    SettingManager::Vibrate(engine());
  } else {
    fireHold = false;
  }

  readPad(touch);
  mouseWheel = touch.axis("Mouse Scroll Wheel");
  readButtons(touch);
}

// Turns two analogue axes into hold and press fields. Each direction's state flag remembers that
// it was already down: on the first frame with X above 0, xbdpRstate is still false, so the right
// press is true; on the next frame the flag is set and the press turns false while the hold stays
// true.
void InputControl::readPad(const TouchInput& touch) {
  if (touch.axis("Xbox Dpad X") > 0.f) {
    xbdpLstate = false;
    xboxDpadLeftHold = false;
    xboxDpadRightHold = true;
    xboxDpadRightPress = !xbdpRstate;
    xbdpRstate = true;
  } else {
    xboxDpadRightHold = false;
    if (touch.axis("Xbox Dpad X") < 0.f) {
      xbdpRstate = false;
      xboxDpadLeftHold = true;
      xboxDpadLeftPress = !xbdpLstate;
      xbdpLstate = true;
    } else {
      // A centred axis clears both state flags, so the next push in either direction counts as a
      // new press.
      xboxDpadLeftHold = xboxDpadLeftPress = xboxDpadRightPress = false;
      xbdpLstate = xbdpRstate = false;
    }
  }

  if (touch.axis("Xbox Dpad Y") > 0.f) {
    xbdpDstate = false;
    xboxDpadUpHold = true;
    xboxDpadDownHold = false;
    xboxDpadUpPress = !xbdpUstate;
    xbdpUstate = true;
  } else {
    xboxDpadUpHold = false;
    if (touch.axis("Xbox Dpad Y") < 0.f) {
      xbdpUstate = false;
      xboxDpadDownHold = true;
      xboxDpadDownPress = !xbdpDstate;
      xbdpDstate = true;
    } else {
      xboxDpadDownHold = xboxDpadUpPress = xboxDpadDownPress = false;
      xbdpUstate = xbdpDstate = false;
    }
  }
}

// Held reads last as long as the button is down, while wentDown and wentUp report the change.
// zoomHold, zoomPress and crouchHold are not written here; they belong to the pulses below, and a
// read here would overwrite them.
void InputControl::readButtons(const TouchInput& touch) {
  firePress = touch.wentDown("Fire");
  reloadPress = touch.wentDown("Reload");
  fireModePress = touch.wentDown("Fire Mode");
  jumpHold = touch.held("Jump");
  jumpPress = touch.wentDown("Jump");
  proneHold = touch.held("Prone");
  sprintHold = touch.held("Sprint");
  breathHold = touch.held("Hold Breath");
  leanLeftHold = touch.held("Lean Left");
  leanRightHold = touch.held("Lean Right");
  useHold = touch.held("Use");
  usePress = touch.wentDown("Use");
  usePressUp = touch.wentUp("Use");
  toggleCameraHold = touch.held("Toggle Camera");
  toggleCameraDown = touch.wentDown("Toggle Camera");
  grenadeHold = touch.held("Throw Grenade");
  meleePress = touch.wentDown("Melee Attack");
  flashlightPress = touch.wentDown("Toggle Flashlight");
  holsterPress = touch.wentDown("Holster Weapon");
  dropPress = touch.wentDown("Drop Weapon");
  bulletTimePress = touch.wentDown("Bullet Time");
  deadzonePress = touch.wentDown("Toggle Deadzone Aiming");
  helpPress = touch.wentDown("Help");
  menuPress = touch.wentDown("Main Menu");
  pausePress = touch.wentDown("Pause");
  selectNextPress = touch.wentDown("Select Next Weapon");
  selectPrevPress = touch.wentDown("Select Previous Weapon");
  selectGrenPress = touch.wentDown("Select Next Grenade");
  // The order of this table matters: entry 0 receives "Select Weapon 1" and entry 8 receives
  // "Select Weapon 9". Slot 0 is read separately after the loop.
  bool* const slots[] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                         &selectWeap4Press, &selectWeap5Press, &selectWeap6Press,
                         &selectWeap7Press, &selectWeap8Press, &selectWeap9Press};
  for (int i = 0; i < 9; ++i)
    *slots[i] = touch.wentDown("Select Weapon " + std::to_string(i + 1));
  selectWeap0Press = touch.wentDown("Select Weapon 0");
}

// Each press gives each pulse at most once: the nested run of the other
// button's steps skips its own first step.
void InputControl::OnzoomClickdown() { zoomPulse(false); }
void InputControl::OncrouchClickdown() { crouchPulse(false); }

// Pressing zoom while crouched also sends a crouch pulse, set before the zoom fields. The delayed
// call finds its target by name, so the string must match the one registered in describe().
void InputControl::zoomPulse(bool fromCrouch) {
  if (!fromCrouch && playerCrouched()) crouchPulse(true);
  zoomHold = true;
  zoomPress = true;
  invoke("zoomholdfalse", kPulseSeconds);
}

// The mirror of zoomPulse: crouching while the scope overlay is visible also pulses zoom. The flag
// stops the two from calling each other without end.
void InputControl::crouchPulse(bool fromZoom) {
  if (!fromZoom) {
    GameObject* overlay = zoomimage.get();
    if (overlay && overlay->activeInHierarchy()) zoomPulse(true);
  }
  crouchHold = true;
  invoke("crouchholdfalse", kPulseSeconds);
}

// Only the exact animator state "Crouch Idle" counts, so any other state, or a missing character
// or animator, reads as not crouched. The character is looked up on each call.
bool InputControl::playerCrouched() const {
  PlayerCharacter* character = world().findFirst<PlayerCharacter>();
  Animator* anim = character ? character->animator() : nullptr;
  return anim && anim->currentState() == "Crouch Idle";
}

bool InputControl::playerReady() const {
  FpsPlayer* player = PlayerControllerComponent.get();
  return player && !player->restarting;
}

}  // namespace sniper
