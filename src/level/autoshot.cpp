// The final shot: arming, line of sight, firing, bullet follow, arrival,
// kill and the end of the kill camera.
#include "level/autoshot.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "level/GamePlay.h"
#include "level/InputControl.h"
#include "level/LevelRules.h"
#include "level/RemoveBody.h"
#include "level/bullettranslate.h"
#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/input/TouchInput.h"
#include "platform/components/camera/DollyCart.h"
#include "platform/components/camera/FollowCamera.h"
#include "platform/components/camera/SmoothPath.h"
#include "platform/components/camera/VirtualCamera.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/NavAgent.h"
#include "platform/components/fps/NpcAttack.h"
#include "rewards/ProgressAchievementHandle.h"
#include "state/SavedState.h"

namespace sniper {

namespace {

// The bullet template's child that carries the path the cart rides.
constexpr std::size_t kBulletPathChild = 2;
constexpr std::size_t kCartCameraChild = 0;

// %g keeps six significant digits and drops trailing zeros, so 12.5f logs as "12.5" and 2.f as
// "2".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

// The level counts from 1; onFrame checks its range before taking 1 off to index the totals.
void autoshot::onStart() {
  levelvalue = missionLevel(SavedState(engine().store()).levelvalue1ForMission());
}

// A kinematic body is the sign of a part that can still be shot. A Flesh part moved by physics, or
// a hit without a rigid body, is refused.
bool autoshot::isTargetPart(const RaycastHit& h) {
  GameObject* o = h.object();
  RigidBody* body = h.rigidBody();
  return o && o->compareTag("Flesh") && body && body->isKinematic();
}

void autoshot::onFrame() {
  Log& log = engine().log();
  GamePlay* level = enimiesvalue.get();

  // 1. Diagnostics.
  const std::int32_t destroyed = level ? level->destroyenimies : 0;
  // Stays null without a level or with a level number outside the list, and then step 2 cannot
  // arm. With three totals, level 3 reads index 2 and level 4 reads nothing.
  const std::int32_t* total = nullptr;
  if (level && levelvalue >= 1 && static_cast<std::size_t>(levelvalue) <= level->totalenimiesvalue.size())
    total = &level->totalenimiesvalue[static_cast<std::size_t>(levelvalue - 1)];
  log.info("Destroyed enimies" + std::to_string(destroyed));
  log.info("Total  enimies" + (total ? std::to_string(*total) : std::string()));

  // 2. Arming with one enemy left.
  if (level && total && level->killenimiesvalue == *total - 1) {
    // With a total of 10 this runs on each frame where the kill count is exactly 9. slowfire stays
    // set after the count moves on.
    setShown(shootbtn, false);
    slowfire = true;
    setShown(slowmotionbutton, true);
  }

  // 3. The scope overlay stays off once a shot was fired.
  if (disablezoomimg)
    if (InputControl* input = autoshoot.get()) setShown(input->zoomimage, false);

  // 4-5. Line of sight.
  const TouchInput& touch = engine().service<TouchInput>();
  const bool shootDown = touch.wentDown(autoshot::kShootInput);
  // Cleared before the cast so a ray that meets nothing cannot leave the previous frame's result
  // behind.
  hit = RaycastHit{};
  if (engine().service<PhysicsWorld>().raycast(object().position(), object().forward(), hit,
                                               kUnlimited, layers::DefaultQuery)) {
    if (isTargetPart(hit)) {
      // Kept when the sight moves off the part, because step 6 measures the bullet's distance to
      // it on later frames.
      Enemy = hit.object();
      if (slowfire) {
        setShown(slowmotionbutton, true);
        // fire() must run in this frame, as it reads the hit point just found. firebool blocks a
        // second shot until the lock runs out.
        if (shootDown && !firebool) fire();
      }
    } else if (shootDown) {
      // Played only when the ray meets something that is not a target; pressing shoot at empty sky
      // is silent.
      if (AudioSource* s = source.get()) s->playOneShot(aimyourtarget);
    }
  }
  hit.collider = nullptr;

  // 6. Follow the bullet.
  if (!slowoccur) return;
  GameObject* part = Enemy.get();
  GameObject* shot = bullet_clone.get();
  if (!part || !shot) return;  // nothing left to measure against
  distance = sniper::distance(part->position(), shot->position());
  // Done once: a bullet first measured 40 units away logs 20.
  if (!distancecheck) {
    distancevalue = distance * 0.5f;
    log.info("distancehalfvalue" + number(distancevalue));
    distancecheck = true;
  }
  // arrival() comes before kill() because it still needs the bullet copy, which kill() destroys.
  // Both run in the same frame, so the 0.01 time scale set by arrival() is at once replaced by the
  // 0.02 of kill().
  if (distance <= kArrivalDistance) arrival();
  log.info(number(distance));
  if (distance <= kArrivalDistance) kill();
}

void autoshot::fire() {
  GameObject* muzzle = point.get();
  // Tested before any state changes, so an incomplete scene leaves no lock set and no gun hidden.
  if (!muzzle || !bullet || !dollybulletcart) return;  // scene not set up for the shot
  if (InputControl* input = autoshoot.get()) input->zoomHold = true;
  // The names passed to invoke are those registered in describe(); renaming one means changing
  // both.
  invoke("zoomfalse", kZoomPulseSeconds);
  firebool = true;
  disablezoomimg = true;
  invoke("firebooltrue", kShotLockSeconds);
  setShown(gunandhand, false);
  // slowoccur covers the flight and ends at the kill, while filming lasts on until
  // disableslowcam().
  slowoccur = true;
  filming = true;
  skipped = false;

  GameObject& shot = world().instantiate(*bullet, muzzle->position(), muzzle->rotation());
  bullet_clone = shot;
  // Kept for the push in kill(), which happens after the bullet copy has been destroyed.
  direction = hit.point - shot.position();
  shot.setActive(true);

  GameObject& cart = world().instantiate(*dollybulletcart, muzzle->position(), muzzle->rotation());
  dollybulletcartclone = cart;
  if (GameObject* camObject = cart.child(kCartCameraChild))
    if (auto* vcam = camObject->get<VirtualCamera>()) vcam->lookAt = shot;
  // The path is a child of the bullet copy, so the track travels with the bullet and carries the
  // cart along.
  if (auto* dolly = cart.get<DollyCart>())
    if (GameObject* track = shot.child(kBulletPathChild)) dolly->path = track->get<SmoothPath>();
  // Switched on last, once the look-at target and the path are in place.
  cart.setActive(true);
  setShown(bulletfollowcam, true);

  rootenemy = Enemy;
  identifyrootenemy();
}

void autoshot::zoomfalse() {
  if (InputControl* input = autoshoot.get()) input->zoomHold = false;
}

// Climbs from the hit part to the first object with CharacterDamage, then stops it walking and
// zeroes its ranges. fire() calls it to hold the enemy during the flight; when kill() calls it
// again the climb ends at once, since rootenemy is already that object.
void autoshot::identifyrootenemy() {
  GameObject* root = rootenemy.get();
  if (!root) return;
  // Up to the top at most: a part with no enemy above it is left armed.
  while (!root->get<CharacterDamage>() && root->parent()) root = root->parent();
  rootenemy = root;
  if (!root->get<CharacterDamage>()) return;
  if (auto* nav = root->get<NavAgent>()) nav->setEnabled(false);
  if (auto* ai = root->get<EnemyAI>()) {
    ai->shootingRange = 0.f;
    ai->attackRange = 0.f;
    ai->hearingRange = 0.f;
  }
}

// Swaps the bullet's camera for the enemy's. The cart and the path it rides go together, and
// enemycartenabler and soundcheck keep the removal and the sounds to one time.
void autoshot::arrival() {
  GameObject* shot = bullet_clone.get();
  GameObject* root = rootenemy.get();
  if (!enemycartenabler) {
    if (AudioSource* s = source.get()) s->playOneShot(slowout);
    enemycartenabler = true;
    world().destroy(dollybulletcartclone);
    if (shot) world().destroy(shot->child(kBulletPathChild));
  }
  if (GameObject* cam = Cam1.get()) {
    // The rig is moved to the enemy and given its target before it is switched on.
    if (root) cam->setPosition(root->position());
    if (auto* follow = cam->get<FollowCamera>()) follow->target = rootenemy;
    cam->setActive(true);
  }
  if (!soundcheck && shot) {
    if (auto* s = shot->get<AudioSource>()) {
      s->playOneShot(bulletflyairsound);
      s->pitch = 0.2f;
    }
    soundcheck = true;
  }
  if (root)
    if (auto* damage = root->get<CharacterDamage>()) damage->setRagdoll(true);
  world().setTimeScale(kArrivalTimeScale);
  if (shot)
    if (auto* mover = shot->get<bullettranslate>()) mover->translatevalue = 0.5f;
}

void autoshot::kill() {
  world().destroy(bullet_clone);

  GameObject* part = Enemy.get();
  ObjRef* clones[] = {&bloodspark_clone, &bloodspark_clone1, &bloodspark_clone2};
  const TemplateRef* sparks[] = {&bloodspark, &bloodspark1, &bloodspark2};
  for (int i = 0; i < 3; ++i) {
    *clones[i] = ObjRef{};
    // A missing part or template leaves this entry empty, and the loop further down passes over
    // it.
    if (!part || !*sparks[i]) continue;
    *clones[i] = world().instantiate(**sparks[i], part->position(), part->rotation(), part->parent());
  }

  // Guards the report, the death and the push against a second run; finalKillDone() reads the same
  // flag.
  if (!onetimeforce) {
    ProgressAchievementHandle::Report(engine(), achievementevents::finalshot);
    // Must come before the push: the part was kinematic when aimed at, and an impulse does not
    // move a kinematic body, so the ragdoll has to be on first.
    soldierdie();
    if (part)
      if (auto* body = part->get<RigidBody>())
        body->addImpulse(normalizedOrZero(direction) * kDeathImpulse);
    onetimeforce = true;
  }

  for (ObjRef* clone : clones) {
    if (GameObject* o = clone->get()) {
      o->setActive(true);
      world().destroy(*clone, kBloodSeconds);
    }
  }

  identifyrootenemy();
  if (GameObject* root = rootenemy.get()) {
    // From here on the death clip and later sounds come from the enemy. If its root has no source,
    // nothing plays.
    source = root->get<AudioSource>();
    if (AudioSource* s = source.get()) {
      s->playOneShot(dieclip);
      s->pitch = 0.4f;
    }
  }
  world().setTimeScale(kKillTimeScale);
  // Stops step 6, so the next frame does not measure or kill again.
  slowoccur = false;
}

void autoshot::soldierdie() {
  world().setTimeScale(kKillTimeScale);
  if (GameObject* root = rootenemy.get()) {
    if (auto* damage = root->get<CharacterDamage>()) damage->setRagdoll(true);
    if (auto* remover = root->get<RemoveBody>()) remover->setEnabled(true);
    if (auto* attack = root->get<NpcAttack>()) {
      attack->setEnabled(false);
      attack->damage = 0.f;
      attack->fireSound.clear();
      attack->muzzleFlash = ObjRef{};
    }
  }
  // Counted in game time: at a scale of 0.02 the 1.5 seconds last 75 real seconds, unless
  // skipkillcamera() restores the scale sooner.
  invoke("disableslowcam", kKillCameraSeconds);
}

// Reached by the timer after a kill, or directly when a miss is skipped. It leaves slowoccur
// alone, so the caller has to end the flight first.
void autoshot::disableslowcam() {
  filming = false;
  setShown(bulletfollowcam, false);
  world().setTimeScale(1.0);
  setShown(shootbtn, true);
  setShown(slowmotionbutton, false);
  setShown(gunandhand, true);
}

}  // namespace sniper

namespace sniper {

// Measures how far the part lies from the bullet's forward line. A part 30 ahead and 1.5 to the
// side leaves 1.5, which arrives. For a part 10 behind, the clamp to 0 makes it the full distance
// of 10, which does not.
bool autoshot::bulletWillArrive() const {
  const GameObject* part = Enemy.get();
  const GameObject* shot = bullet_clone.get();
  if (!part || !shot) return false;
  const Vec3 toPart = part->position() - shot->position();
  const Vec3 ahead = shot->forward();
  const float along = std::max(0.f, glm::dot(toPart, ahead));
  return glm::length(toPart - ahead * along) <= kArrivalDistance;
}

void autoshot::skipkillcamera() {
  if (!filming || skipped) return;
  // Still in flight. Once the kill has happened this block is passed over and only the time scale
  // changes.
  if (slowoccur) {
    if (!bulletWillArrive()) {
      // A bullet that misses has no end to jump to: the player's view
      // returns and the bullet flies on unobserved, as after any miss.
      world().destroy(dollybulletcartclone);
      slowoccur = false;
      disableslowcam();
      return;
    }
    // The arrival frame, now: the same steps in the same order.
    arrival();
    kill();
  }
  skipped = true;
  // Must follow kill(), which sets the scale to 0.02. The pending disableslowcam() then comes
  // within 1.5 real seconds.
  world().setTimeScale(1.0);
  engine().log().info("kill camera skipped");
}

}  // namespace sniper
