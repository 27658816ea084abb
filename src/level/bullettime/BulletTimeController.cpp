// BulletTimeController: track choice, the two camera phases and the ending.
#include "level/bullettime/BulletTimeController.h"

#include "level/bullettime/Bullet.h"
#include "level/bullettime/CameraCartController.h"
#include "level/bullettime/PlayerShootingController.h"
#include "level/bullettime/TimeScaleController.h"
#include "platform/core/Engine.h"
#include "platform/ui/CinematicView.h"

namespace sniper {

namespace {

void setActive(GameObject* o, bool active) {
  if (o) o->setActive(active);
}

// Gives null for an empty reference, which setActive above accepts and the destroy calls below
// test for.
template <class T>
GameObject* objectOf(const Ref<T>& ref) {
  T* c = ref.get();
  return c ? &c->object() : nullptr;
}

}  // namespace

// The object must carry a TimeScaleController, since ChangeCamera and FinishSequence use it
// directly.
void BulletTimeController::onCreate() { timeScaleController = object().get<TimeScaleController>(); }

// Only forgets the references and destroys nothing, so the objects of a finished sequence must be
// destroyed before this call.
void BulletTimeController::ResetVariables() {
  isLastCameraActive = false;
  trackInstance = {};
  dollyInstance = {};
  activeBullet = {};
  clearTracks.clear();
  targetPosition = Vec3(0.f);
}

// Returns a pointer into the author-set lists, as are those in clearTracks, so these lists must
// not be resized while one is in use. Null means that no candidate was free.
const TargetTrackingSetup* BulletTimeController::SelectTrackingSetup(
    GameObject& trans, const std::vector<const TargetTrackingSetup*>& setups, const Quat& orientation) {
  clearTracks.clear();
  // Every candidate is probed, so each blocked one is logged.
  for (const TargetTrackingSetup* setup : setups)
    if (CheckIfPathIsClear(*setup->avaliableTrack, trans, orientation)) clearTracks.push_back(setup);
  if (clearTracks.empty()) return nullptr;
  // The upper bound is exclusive: three free tracks give 0, 1 or 2.
  const int r = engine().random().range(0, static_cast<int>(clearTracks.size()));
  return clearTracks[static_cast<std::size_t>(r)];
}

bool BulletTimeController::CheckIfPathIsClear(PathController& path, GameObject& trans,
                                              const Quat& orientation) {
  // In the bullet phase this is the length of the shot. In the enemy phase it runs from the hit
  // object's origin to the hit point, so the probe is short.
  const float d = distance(trans.position(), targetPosition);
  return path.CheckIfPathISClear(trans, d, orientation);
}

void BulletTimeController::StartSequence(Bullet& bullet, const Vec3& hitPoint) {
  ResetVariables();
  targetPosition = hitPoint;
  GameObject& shot = bullet.object();
  const float d = distance(shot.position(), hitPoint);
  std::vector<const TargetTrackingSetup*> candidates;
  // Bands may overlap: with 10 to 50 and 40 to 100, a shot of 45 offers both setups and a shot of
  // exactly 50 only the second.
  for (const BulletTrackingSetup& setup : bulletTackingSetup)
    if (setup.holds(d)) candidates.push_back(&setup);
  // Chosen before anything is switched, so giving up leaves the UI and the shooting rig as they
  // were, and the empty activeBullet keeps onFrame idle.
  const TargetTrackingSetup* chosen = SelectTrackingSetup(shot, candidates, shot.rotation());
  if (!chosen) return;  // no sequence: the bullet flies on by itself

  activeBullet = bullet;
  CreateBulletPath(shot, *chosen->avaliableTrack);
  CreateDolly(*chosen);
  setActive(objectOf(cameraBrain), true);
  setActive(objectOf(shootingController), false);
  setActive(canvas.get(), false);
  // The film has the screen: no on-screen controls or banners over it.
  engine().service<CinematicView>().begin();
  // Reads activeBullet and trackInstance, so both must be set by now; with either one empty the
  // speed would be 0.
  const float speed = CalculateDollySpeed();
  dollyInstance->InitDolly(trackInstance, shot, speed);
}

void BulletTimeController::CreateBulletPath(GameObject& bullet, PathController& track) {
  // The candidate's own world placement is its offset from the bullet.
  const GameObject& candidate = track.object();
  // Made a child of the bullet so that the track moves with it. The local placement set next
  // replaces the one given here.
  GameObject& copy = world().instantiate(*track.path, bullet.position(), bullet.rotation(), &bullet);
  copy.setLocalPosition(candidate.position());
  copy.setLocalRotation(candidate.rotation());
  trackInstance = copy.get<SmoothPath>();
}

// Unlike the bullet's track, this copy has no parent: it stays where it was laid, turned to the
// yaw of the bullet's root.
void BulletTimeController::CreateEnemyPath(GameObject& hit, GameObject& bullet, PathController& track) {
  const float yaw = bullet.root()->eulerAngles().y;
  GameObject& copy = world().instantiate(*track.path, hit.position(), angleAxis(yaw, kUp));
  trackInstance = copy.get<SmoothPath>();
}

void BulletTimeController::CreateDolly(const TargetTrackingSetup& setup) {
  // The recipe's own placement; the cart puts itself on its track anyway.
  GameObject* root;
  {
    // The batch ends with this inner block, before the cart controller is looked up on the
    // finished root.
    BuildBatch batch(world());
    root = &setup.avaliableDolly->build(world());
  }
  dollyInstance = root->get<CameraCartController>();
}

float BulletTimeController::CalculateDollySpeed() const {
  const Bullet* bullet = activeBullet.get();
  const SmoothPath* track = trackInstance.get();
  if (!bullet || !track) return 0.f;
  const float d = distance(bullet->object().position(), targetPosition);
  // Only a negative band limit lets a zero distance through; 0 keeps the
  // dolly's own speed instead of an infinite one.
  if (d <= 0.f) return 0.f;
  return bullet->GetBulletSpeed() * track->length() / d;
}

bool BulletTimeController::CheckIfBulletIsNearTarget() const {
  const Bullet* bullet = activeBullet.get();
  return bullet && distance(bullet->object().position(), targetPosition) < distanceToChangeCamera;
}

void BulletTimeController::onFrame() {
  if (!activeBullet) return;
  if (CheckIfBulletIsNearTarget()) ChangeCamera();
}

void BulletTimeController::ChangeCamera() {
  if (isLastCameraActive) return;
  // Set before the work starts: the bullet stays near the target for more frames, and each would
  // otherwise build another camera and start another ending.
  isLastCameraActive = true;
  // Has to come before the enemy track and dolly are made, because they overwrite the two
  // references this destroys.
  DestroyDollySetup();

  Bullet& bullet = *activeBullet;
  if (GameObject* hit = bullet.GetHitEnemyTransform().get()) {
    // Yaw only: the enemy camera stays level whatever the shot's pitch.
    const Quat orientation = angleAxis(bullet.object().eulerAngles().y, kUp);
    std::vector<const TargetTrackingSetup*> all;
    for (const TargetTrackingSetup& setup : enemyTrackingSetup) all.push_back(&setup);
    // When every enemy track is blocked there is no second camera and no slow motion, but the
    // ending below still runs.
    if (const TargetTrackingSetup* chosen = SelectTrackingSetup(*hit, all, orientation)) {
      CreateEnemyPath(*hit, bullet.object(), *chosen->avaliableTrack);
      CreateDolly(*chosen);
      // The 0 keeps the dolly template's own cart speed, since there is no flight to match here.
      dollyInstance->InitDolly(trackInstance, hit, 0.f);
      timeScaleController->SlowDownTime();
    }
  }
  // Started in every case, because only this routine gives back the UI, the shooting rig and
  // normal speed.
  startRoutine(FinishSequence());
}

void BulletTimeController::DestroyDollySetup() {
  if (GameObject* track = objectOf(trackInstance)) world().destroy(track);
  if (GameObject* dolly = objectOf(dollyInstance)) world().destroy(dolly);
}

Routine BulletTimeController::FinishSequence() {
  // Real time: the ending does not stretch with the slow motion.
  co_await waitRealSeconds(finishingCameraDuration);
  // Undoes the switches made in StartSequence, in the same order.
  setActive(objectOf(cameraBrain), false);
  setActive(objectOf(shootingController), true);
  setActive(canvas.get(), true);
  engine().service<CinematicView>().end();
  timeScaleController->SpeedUpTime();
  DestroyDollySetup();
  // The bullet goes before ResetVariables, which drops the last reference held here to it.
  if (GameObject* shot = objectOf(activeBullet)) world().destroy(shot);
  ResetVariables();
}

}  // namespace sniper
