// A player weapon: hit-scan fire along the view, magazine and reload.
#include "platform/components/fps/Weapon.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/AmmoDisplay.h"
#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/PlayerInputFields.h"
#include "platform/components/fps/StuckProjectile.h"

namespace sniper {

namespace {

// Runs the active weapon from the player's input: each frame it refreshes the ammo display, then
// handles reload, fire and the automatic reload in that order. A shot spends its round and plays
// its effects before the ray is cast, so a miss costs the same as a hit. Reloading is a timed
// routine, and its flag blocks both firing and a second reload until the rounds have moved.
constexpr Vec3 kLodgedBulletScale{0.012f, 0.02f, 0.012f};

// Leaves the bullet in the body part it hit; the corpse remover lets it
// drop when the body goes.
void lodgeBullet(World& world, GameObject& part, const Vec3& point, const Vec3& dir) {
  GameObject& b = world.create("StuckBullet", &part);
  b.setLayer(layers::IgnoreRaycast);
  b.setPosition(point);
  // The capsule's long axis is y, so the extra quarter turn about x lays it along the shot.
  b.setRotation(lookRotation(dir) * eulerToQuat({90.f, 0.f, 0.f}));
  // A rifle bullet's size: the capsule mesh is 1 x 2 units, the bullet
  // about 1 x 4 centimetres.
  b.setLocalScale(kLodgedBulletScale);
  auto& c = b.add<CapsuleCollider>(0.5f, 2.f);
  c.setTrigger(true);
  b.add<RigidBody>(0.01f, true);
  b.add<StuckProjectile>();
  b.add<MeshRenderer>("capsule", Color{0.8f, 0.6f, 0.2f, 1.f});
}

}  // namespace

FpsPlayer* Weapon::player() const { return object().getInParent<FpsPlayer>(); }

optics::ScopeRange Weapon::scopeRange(float baseFov) const {
  std::string problem;
  const optics::ScopeRange range = optics::checkedScopeRange(zoomFov, maxMagnification, baseFov, &problem);
  // The range is still mended on every call; only the log line is limited to one per weapon.
  if (!problem.empty() && !scopeReported_) {
    scopeReported_ = true;
    engine().log().error("weapon '" + displayName + "': " + problem);
  }
  return range;
}

void Weapon::onEnable() {
  if (GameObject* m = model.get()) m->setActive(true);
  // Drawn while zoomed: the scope of this weapon sets the view.
  if (FpsPlayer* p = player(); p && p->zoomed()) p->setZoomed(true);
}

void Weapon::onDisable() {
  if (GameObject* m = model.get()) m->setActive(false);
  // Putting the weapon away stops its reload routine with it.
  reloading = false;
}

void Weapon::onFrame() {
  FpsPlayer* p = player();
  if (!p) return;
  if (AmmoDisplay* display = p->ammoDisplay.get()) {
    display->shownLoaded = doesNotReload ? 0 : loaded;
    display->shownReserve = ammo;
  }
  PlayerInputFields* in = p->input();
  if (!in || p->dead()) return;
  if (in->reloadPress) reload();
  // fire() runs inside the condition, so a held trigger keeps shooting at the weapon's interval.
  // The empty click needs a fresh press as well, or it would repeat every frame.
  if (in->fireHold && !fire() && in->firePress && !doesNotReload && loaded <= 0 && !reloading)
    if (auto* source = object().get<AudioSource>()) source->playOneShot(emptySound);
  // Also catches the shot just fired: the last round leaving the magazine starts the reload in the
  // same frame.
  if (!doesNotReload && loaded <= 0 && ammo > 0) reload();
}

bool Weapon::fire() {
  const double now = world().clock().time;
  if (reloading || now < nextShotTime_) return false;
  if (!doesNotReload && loaded <= 0) return false;
  FpsPlayer* p = player();
  if (!p) return false;
  nextShotTime_ = now + fireInterval;
  if (!doesNotReload) --loaded;
  ++shotsFired_;
  p->notifyShot();
  if (auto* source = object().get<AudioSource>(); source && !fireSound.empty())
    source->playOneShot(fireSound);
  if (CameraControl* cc = p->cameraControl.get()) cc->kick(recoil);
  if (GameObject* flash = muzzleFlash.get()) {
    flash->setActive(true);
    ObjRef ref = flash;
    // Captures a reference, not a bare pointer, so a flash object that is gone by then is skipped.
    world().invoke(nullptr, [ref] { if (GameObject* f = ref.get()) f->setActive(false); }, flashTime);
  }

  const Vec3 origin = p->eyePosition();
  const Vec3 dir = p->viewDirection();
  RaycastHit hit;
  auto& physics = engine().service<PhysicsWorld>();
  // The ray starts at the player's own eyes, so his layer is left out of the mask.
  const LayerMask mask = layers::DefaultQuery & ~layers::bit(layers::Player);
  // Cleared before the cast, so a miss does not keep the previous target.
  lastHitObject = ObjRef();
  if (!physics.raycast(origin, dir, hit, range, mask, TriggerQuery::Ignore)) return true;
  GameObject* part = hit.object();
  lastHitObject = part;
  if (CharacterDamage* enemy = part->getInParent<CharacterDamage>()) {
    // Read before the damage is applied: a killing shot still counts as a hit and is reported as a
    // kill, while shots into a corpse lodge no bullet and report nothing.
    const bool wasAlive = !enemy->dead();
    if (lodgesInBody && wasAlive && part->compareTag("Flesh"))
      lodgeBullet(world(), *part, hit.point, dir);
    enemy->applyDamage(damage, hit.point, dir, hitForce, part);
    if (wasAlive) p->notifyHit(enemy->dead());
  } else if (RigidBody* body = hit.rigidBody(); body && !body->isKinematic()) {
    body->addImpulseAtPoint(dir * hitForce, hit.point);
  }
  return true;
}

void Weapon::reload() {
  if (reloading || doesNotReload || loaded >= magazineSize || ammo <= 0) return;
  if (!object().activeInHierarchy()) return;
  reloading = true;
  startRoutine(reloadRoutine());
}

Routine Weapon::reloadRoutine() {
  if (auto* source = object().get<AudioSource>(); source && !reloadSound.empty())
    source->playOneShot(reloadSound);
  co_await waitSeconds(reloadTime);
  // Counted after the wait, so a reload cut short moves no rounds. With 2 of 5 loaded and 30 in
  // reserve, 3 move, leaving 5 and 27; with 1 in reserve, only 1 moves.
  const int moved = std::min(magazineSize - loaded, ammo);
  loaded += moved;
  ammo -= moved;
  reloading = false;
}

}  // namespace sniper
