// PlayerMovementController: walking and looking for the scoped rifle rig.
// The raw "Horizontal"/"Vertical" axes push the player's body with a force
// of the same size in every direction; the smoothed "Mouse X"/"Mouse Y"
// axes turn the player (yaw) and the rifle pivot (pitch, -90..90), slower
// the narrower the scope's zoom. Holds the pointer at the screen centre.
// On a touch screen the touch layer's move stick ("Joystick Move X/Y",
// with a small dead zone so a resting thumb does not walk) and look drag
// ("Look X/Y") add to them. The player's look settings scale both
// sensitivities and may invert the vertical look.
// On the player object, which carries the rigid body.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/physics/RigidBody.h"

namespace sniper {

class Scope;

class PlayerMovementController : public ScriptOf<PlayerMovementController> {
 public:
  static constexpr std::string_view kClass = "PlayerMovementController";

  static constexpr std::string_view HORIZONTAL = "Horizontal";
  static constexpr std::string_view VERTICAL = "Vertical";
  static constexpr std::string_view MOUSE_X = "Mouse X";
  static constexpr std::string_view MOUSE_Y = "Mouse Y";
  // The on-screen stick and look drag, in the touch layer.
  static constexpr std::string_view MOVE_X = "Joystick Move X";
  static constexpr std::string_view MOVE_Y = "Joystick Move Y";
  static constexpr std::string_view LOOK_X = "Look X";
  static constexpr std::string_view LOOK_Y = "Look Y";
  static constexpr float kStickDeadzone = 0.2f;

  // Author-set.
  Ref<Scope> scope;
  ObjRef rifleTransformParent;  // pitch pivot carrying the rifle and view
  float moveSpeed = 0.f;
  float rotationSpeed = 0.f;
  float minMouseSensivity = 0.f;  // at the narrowest zoom
  float maxMouseSensivity = 0.f;  // with no zoom
  // The player's look settings.
  bool invertLook = false;  // dragging up looks down

  // Found on the same object when the script is created.
  Ref<RigidBody> rb;

  // Runtime.
  float horizontalInput = 0.f;
  float verticalInput = 0.f;
  float mouseInputX = 0.f;
  float mouseInputY = 0.f;
  float currentRotationY = 0.f;  // yaw, degrees
  float currentRotationX = 0.f;  // pitch, degrees, -90..90
  float mouseSensivity = 0.f;

  // Puts the yaw on the player and the pitch on the rifle pivot.
  void applyRotation();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
};

}  // namespace sniper
