// PlayerMovementController: look in the frame step, walking force in the
// physics step.
#include "level/bullettime/PlayerMovementController.h"

#include <algorithm>
#include <cmath>

#include "level/bullettime/Scope.h"
#include "platform/core/Engine.h"
#include "level/StickMath.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchInput.h"

namespace sniper {

// Samples input once per frame, turns the object and the rifle pivot at once, and leaves the
// movement axes in fields for the physics step to turn into a force. The starting angles are read
// in onStart, so the first look input continues from the object's own rotation. The zoom fraction
// from the scope sets the look speed anew in each frame.
void PlayerMovementController::onCreate() { rb = object().get<RigidBody>(); }

void PlayerMovementController::onStart() {
  mouseSensivity = maxMouseSensivity;
  const Vec3 euler = object().eulerAngles();
  currentRotationY = euler.y;
  currentRotationX = euler.x;
  engine().service<PointerInput>().setPointerLocked(true);
}

void PlayerMovementController::onFrame() {
  const PointerInput& input = engine().service<PointerInput>();
  const TouchInput& touch = engine().service<TouchInput>();
  const Vec2 stick = applyRadialDeadzone({touch.axisRaw(MOVE_X), touch.axisRaw(MOVE_Y)}, kStickDeadzone);
  horizontalInput = clampUnitAxis(input.axisRaw(HORIZONTAL) + stick.x);
  verticalInput = clampUnitAxis(input.axisRaw(VERTICAL) + stick.y);
  mouseInputX = input.axis(MOUSE_X) + touch.axisRaw(LOOK_X);
  mouseInputY = input.axis(MOUSE_Y) + touch.axisRaw(LOOK_Y);
  if (invertLook) mouseInputY = -mouseInputY;

  // Blends between the two limits by the zoom fraction: with limits 1 and 5, a fraction of 0.5
  // gives 1 + 0.5 * 4 = 3.
  mouseSensivity = minMouseSensivity + scope->GetZoomPrc() * std::fabs(minMouseSensivity - maxMouseSensivity);

  const float dt = static_cast<float>(world().clock().delta);
  currentRotationY += mouseInputX * dt * rotationSpeed * mouseSensivity;
  currentRotationX -= mouseInputY * dt * rotationSpeed * mouseSensivity;
  // The stored angle itself is clamped, so after pushing against a limit the view turns back at
  // the first opposite input.
  currentRotationX = std::clamp(currentRotationX, -90.f, 90.f);
  applyRotation();
}

void PlayerMovementController::applyRotation() {
  if (GameObject* pivot = rifleTransformParent.get())
    pivot->setLocalRotation(angleAxis(currentRotationX, kRight));
  object().setLocalRotation(angleAxis(currentRotationY, kUp));
}

void PlayerMovementController::onPhysicsStep() {
  const Vec3 w = object().rotation() * Vec3(horizontalInput, 0.f, verticalInput);
  // A zero vector has no direction, and normalising it would put NaN into the force.
  if (w == Vec3(0.f)) return;
  const float step = static_cast<float>(world().clock().stepDelta());
  rb->addForce(glm::normalize(w) * step * moveSpeed);
}

}  // namespace sniper
