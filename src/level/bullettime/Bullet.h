// Bullet: the visible round of a long shot. Flies in a straight line to the
// point the aiming ray hit, at `shootingForce` units per second of game
// time, spinning its visible child at 1200 degrees a second; when a frame's
// step passes within 0.1 of the hit point it makes the hit enemy react,
// once, whatever the frame rate. It never steers, stops
// or collides: whoever filmed it destroys it. On the bullet template's root.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class EnemyController;

class Bullet : public ScriptOf<Bullet> {
 public:
  static constexpr std::string_view kClass = "Bullet";

  static constexpr float kSpinDegreesPerSecond = 1200.f;
  static constexpr double kArrivalDistance = 0.1;

  // Author-set: the child that carries the visible model.
  ObjRef visualTransform;

  // Set by Launch.
  ObjRef hitTransform;
  bool isEnemyShot = false;
  float shootingForce = 0.f;
  Vec3 direction{0.f};
  Vec3 hitPoint{0.f};

  void Launch(float shootingForce, ObjRef hitTransform, const Vec3& hitPoint);
  float GetBulletSpeed() const { return shootingForce; }
  ObjRef GetHitEnemyTransform() const { return hitTransform; }

  void onFrame() override;

 private:
  void ShootEnemy(EnemyController& enemy);
};

}  // namespace sniper
