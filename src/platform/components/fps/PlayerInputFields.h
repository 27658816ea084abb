// The first-person player's input fields: what the framework's player rig,
// weapons and camera read every frame as their input. The game's touch
// input mapping derives from this struct (beside its script base) and fills
// it; the rig finds it among the player object's components by dynamic_cast.
// Plain data: no behaviour here; who writes which field is the mapping's.
#pragma once

namespace sniper {

struct PlayerInputFields {
  virtual ~PlayerInputFields() = default;

  bool firezoom = false;
  bool fireHold = false;
  bool firePress = false;
  bool reloadPress = false;
  bool fireModePress = false;
  bool jumpHold = false;
  bool jumpPress = false;
  // A rising edge toggles crouching (the crouch button's one-frame pulse).
  bool crouchHold = false;
  bool proneHold = false;
  bool sprintHold = false;
  // Held: the player holds his breath, which steadies the scope for a while.
  bool breathHold = false;
  // A rising edge toggles the zoom (the zoom button's one-frame pulse).
  bool zoomHold = false;
  bool zoomPress = false;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool useHold = false;
  bool usePress = false;
  bool usePressUp = false;
  bool toggleCameraHold = false;
  bool toggleCameraDown = false;
  bool grenadeHold = false;
  bool deadzonePress = false;
  bool meleePress = false;
  bool flashlightPress = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool moveHold = false;
  bool movePress = false;
  bool throwHold = false;
  bool helpPress = false;
  bool menuPress = false;
  bool pausePress = false;
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool selectGrenPress = false;
  bool selectWeap1Press = false;
  bool selectWeap2Press = false;
  bool selectWeap3Press = false;
  bool selectWeap4Press = false;
  bool selectWeap5Press = false;
  bool selectWeap6Press = false;
  bool selectWeap7Press = false;
  bool selectWeap8Press = false;
  bool selectWeap9Press = false;
  bool selectWeap0Press = false;
  float mouseWheel = 0.f;
  bool leftHold = false;
  bool rightHold = false;
  bool forwardHold = false;
  bool backHold = false;
  float moveXButton = 0.f;
  float moveYButton = 0.f;
  float deadzone = 0.2f;
  float moveX = 0.f;
  float moveY = 0.f;
  float lookX = 0.f;
  float lookY = 0.f;
  bool xboxDpadLeftHold = false;
  bool xboxDpadRightHold = false;
  bool xboxDpadUpHold = false;
  bool xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false;
  bool xboxDpadRightPress = false;
  bool xboxDpadUpPress = false;
  bool xboxDpadDownPress = false;
};

}  // namespace sniper
