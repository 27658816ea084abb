// BulletTimeController: films one long shot in two phases. Bullet phase: a
// dolly rides a candidate track that travels with the bullet, at the speed
// that ends the ride when the bullet arrives. Enemy phase, once the bullet
// is nearer than `distanceToChangeCamera`: a dolly rides a track laid round
// the hit enemy in slow motion. `finishingCameraDuration` seconds of real
// time later the rig, the UI and normal speed come back and the bullet goes.
// Candidates are probed first; a free one is picked at random. The rig is
// off during a sequence, so StartSequence only comes while idle. A
// TimeScaleController sits on the same object.
#pragma once

#include <vector>

#include "level/bullettime/BulletTrackingSetup.h"
#include "level/bullettime/TargetTrackingSetup.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/components/camera/CameraBrain.h"
#include "platform/components/camera/SmoothPath.h"

namespace sniper {

class Bullet;
class CameraCartController;
class PlayerShootingController;
class TimeScaleController;

class BulletTimeController : public ScriptOf<BulletTimeController> {
 public:
  static constexpr std::string_view kClass = "BulletTimeController";

  // Author-set.
  ObjRef canvas;               // hidden during a sequence
  Ref<CameraBrain> cameraBrain;  // its object is on only during a sequence
  std::vector<BulletTrackingSetup> bulletTackingSetup;
  std::vector<TargetTrackingSetup> enemyTrackingSetup;
  Ref<PlayerShootingController> shootingController;  // its object is off during a sequence
  float distanceToChangeCamera = 0.f;   // world units
  float finishingCameraDuration = 0.f;  // real seconds

  // Found on the same object when the script is created.
  Ref<TimeScaleController> timeScaleController;

  // Runtime.
  Ref<SmoothPath> trackInstance;
  Ref<CameraCartController> dollyInstance;
  Ref<Bullet> activeBullet;
  Vec3 targetPosition{0.f};
  std::vector<const TargetTrackingSetup*> clearTracks;
  bool isLastCameraActive = false;

  // A bullet was just launched at `hitPoint`.
  void StartSequence(Bullet& bullet, const Vec3& hitPoint);

  // The pieces of the sequence, public for tests.
  void ResetVariables();
  const TargetTrackingSetup* SelectTrackingSetup(GameObject& trans,
                                                 const std::vector<const TargetTrackingSetup*>& setups,
                                                 const Quat& orientation);
  bool CheckIfPathIsClear(PathController& path, GameObject& trans, const Quat& orientation);
  float CalculateDollySpeed() const;
  bool CheckIfBulletIsNearTarget() const;
  void ChangeCamera();

  void onCreate() override;
  void onFrame() override;

 private:
  void CreateBulletPath(GameObject& bullet, PathController& track);
  void CreateEnemyPath(GameObject& hit, GameObject& bullet, PathController& track);
  void CreateDolly(const TargetTrackingSetup& setup);
  void DestroyDollySetup();
  Routine FinishSequence();
};

}  // namespace sniper
