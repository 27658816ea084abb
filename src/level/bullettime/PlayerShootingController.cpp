// PlayerShootingController: input, scope zoom, and the shot.
#include "level/bullettime/PlayerShootingController.h"

#include "level/bullettime/Bullet.h"
#include "level/bullettime/BulletTimeController.h"
#include "level/bullettime/EnemyController.h"
#include "level/bullettime/Scope.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Rendering.h"
#include "platform/physics/RigidBody.h"

namespace sniper {

namespace {

// The active camera tagged as the main one.
Camera* mainCamera(World& world) {
  // A main camera that is disabled is passed over; with no match the null result makes Shoot give
  // up.
  for (Camera* c : world.findAll<Camera>())
    if (c->isMain && c->enabled()) return c;
  return nullptr;
}

}  // namespace

void PlayerShootingController::onFrame() {
  const PointerInput& input = engine().service<PointerInput>();
  const TouchInput& touch = engine().service<TouchInput>();
  // The toggle comes first, so a click of both buttons fires as the scope goes up.
  if (input.buttonWentDown(PointerInput::kSecondaryButton) || touch.wentDown(SCOPE_BUTTON))
    isScopeEnabled = !isScopeEnabled;
  isShooting = (input.buttonWentDown(PointerInput::kPrimaryButton) || touch.wentDown(FIRE_BUTTON)) && isScopeEnabled;
  scrollInput = input.scrollDelta() + touch.axisRaw(ZOOM_AXIS);

  Scope& s = *scope;
  // The sign is flipped so that a positive scroll narrows the view. wasScopeOn still holds the
  // previous frame's state here, so a scroll made while the scope is down, or in the frame that
  // raises it, is overwritten by the reset.
  s.ChangeScopeFOV(-scrollInput);
  // Each raising of the scope starts at the widest view.
  if (!wasScopeOn) s.ResetScopeFOV();
  s.SetScopeFlag(isScopeEnabled);
  wasScopeOn = isScopeEnabled;

  if (isShooting) Shoot();
}

void PlayerShootingController::Shoot() {
  Camera* cam = mainCamera(world());
  if (!cam) return;
  GameObject& eye = cam->object();
  RaycastHit hit;
  // The ray starts at the camera, so the shot lands where the player looks, while the distance and
  // direction below are measured from the muzzle.
  if (!engine().service<PhysicsWorld>().raycast(eye.position(), eye.forward(), hit, kUnlimited,
                                                layers::DefaultQuery))
    return;
  GameObject* hitObject = hit.object();
  // The collider hit may belong to a body part, so the search goes up through its parents to the
  // enemy's top object.
  EnemyController* enemy = hitObject->getInParent<EnemyController>();
  GameObject& muzzle = *bulletSpawnTransform.get();
  const Vec3 v = hit.point - muzzle.position();
  if (!enemy) return;

  // The comparison is strict: with a minimum of 20, a hit at 19.9 drops the enemy at once and one
  // at exactly 20 launches a bullet.
  if (length(v) < minDistanceToPlayAnimation) {
    enemy->OnEnemyShot(v, hitObject->get<RigidBody>());
    return;
  }
  // Freezing the pose first keeps the animation from moving the body away from the hit point while
  // the bullet flies.
  enemy->StopAnimation();
  GameObject& shot = world().instantiate(*bulletTemplate, muzzle.position(), muzzle.rotation());
  Bullet& bullet = *shot.get<Bullet>();
  bullet.Launch(shootingForce, hitObject, hit.point);
  bulletTimeController->StartSequence(bullet, hit.point);
}

}  // namespace sniper
