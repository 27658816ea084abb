// The first-person player: look, walk, crouch and zoom from the input
// fields, health with damage and heal, and the level-restart flag.
#include "platform/components/fps/FpsPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/HealthDisplay.h"
#include "platform/components/fps/PlayerInputFields.h"
#include "platform/components/fps/Weapon.h"
#include "platform/components/fps/WeaponList.h"

namespace sniper {

namespace {
// Turns one frame of input into view, steps and toggles, and keeps the health that damage, heal
// and revive change. Input reaches the view through setView, which stores yaw and pitch, turns the
// body by the yaw alone and lets the camera control apply the rest. Zoom is worked out from the
// active weapon's scope range whenever it is asked for, so it follows a change of weapon. Health
// changes made here end in showHealth.
constexpr float kBodyRadius = 0.35f;
constexpr const char* kCrouchState = "Crouch Idle";
constexpr const char* kStandState = "Idle";

// Heading in degrees, 0 along +z and 90 along +x; the pitch is dropped.
float yawOf(const Quat& q) {
  Vec3 f = q * kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}
}  // namespace

void FpsPlayer::describe(Operations<FpsPlayer>& ops) {
  ops("restartLevel", &FpsPlayer::restartLevel);
}

// PlayerInputFields is no component itself, so it is found by a cast from each component, and
// input() casts the kept handle back. When none is found, onFrame searches again.
void FpsPlayer::findInput() {
  for (const auto& c : object().components())
    if (dynamic_cast<PlayerInputFields*>(c.get())) {
      inputRef_ = Ref<Component>(c.get());
      return;
    }
}

PlayerInputFields* FpsPlayer::input() const {
  return dynamic_cast<PlayerInputFields*>(inputRef_.get());
}

WeaponList* FpsPlayer::weaponList() const {
  CameraControl* cc = cameraControl.get();
  return cc ? cc->weaponList() : nullptr;
}

Weapon* FpsPlayer::activeWeapon() const {
  WeaponList* list = weaponList();
  return list ? list->activeWeapon() : nullptr;
}

void FpsPlayer::onStart() {
  findInput();
  // Placed by the level set-up before the start: take the view from there.
  yaw_ = yawOf(object().rotation());
  writtenRot_ = object().rotation();
  const float unzoomed = scopeRange().baseFov;
  if (Camera* cam = camera.get()) cam->fieldOfView = unzoomed;
  if (CameraControl* cc = cameraControl.get()) {
    cc->setEyeHeight(crouched_ ? crouchEyeHeight : standEyeHeight);
    cc->setTargetFov(unzoomed);
  }
  setView(yaw_, pitch_);
  // The displays begin at their own default of 100, so the starting health must be sent to them
  // once.
  showHealth();
}

// The turn check takes the absolute dot product because q and -q are the same rotation; its
// threshold lets through about 0.16 degrees of difference. Only the yaw is taken over, the pitch
// stays.
void FpsPlayer::onFrame() {
  if (!inputRef_.get()) findInput();
  // Another script turned the player (a teleport): continue from there.
  if (std::abs(glm::dot(object().rotation(), writtenRot_)) < 1.f - 1e-6f)
    yaw_ = yawOf(object().rotation());

  PlayerInputFields* in = input();
  if (in && !dead()) {
    // Runs before the sensitivity is worked out, so this frame's look already uses the new
    // magnification. The step is a power: two notches at 1.15 give 1.3225 times.
    if (zoomed_ && in->mouseWheel != 0.f && std::isfinite(in->mouseWheel))
      setMagnification(magnification() * std::pow(wheelZoomStep, std::clamp(in->mouseWheel, -20.f, 20.f)));
    float sens = (zoomed_ ? scopedLookSensitivity : lookSensitivity) * lookSpeed;
    // Finer aim through the scope, in proportion to the magnification.
    if (zoomed_) sens *= zoomedFov() / scopeRange().baseFov;
    // A positive pitch looks down, so look input up is subtracted unless inverted.
    float yaw = yaw_ + in->lookX * sens;
    float pitch = pitch_ - (invertLook ? -in->lookY : in->lookY) * sens;
    setView(yaw, pitch);
    walk(*in, float(world().clock().delta));

    // The buttons send one-frame pulses: each rising edge toggles.
    if (in->crouchHold && !lastCrouchHold_) setCrouched(!crouched_);
    if (in->zoomHold && !lastZoomHold_) setZoomed(!zoomed_);
  }
  // Kept up to date for a dead player too, so a button held through a revive does not count as a
  // new press.
  if (in) {
    lastCrouchHold_ = in->crouchHold;
    lastZoomHold_ = in->zoomHold;
  }
}

void FpsPlayer::walk(const PlayerInputFields& in, float dt) {
  Vec3 wish(in.moveX, 0.f, in.moveY);
  float len = glm::length(wish);
  // Walking tires the aim within seconds; standing still it calms again.
  if (dt > 0.f)
    exertion_ = std::clamp(exertion_ + (len >= 1e-4f ? dt / 2.f : -dt / 5.f), 0.f, 1.f);
  // Returns only after the exertion update, or standing still would never calm the aim.
  if (len < 1e-4f || dt <= 0.f) return;
  // Only longer input is shortened: (1, 1) walks no faster than (1, 0), while a half push still
  // walks at half speed.
  if (len > 1.f) wish /= len;
  Quat heading = eulerToQuat({0.f, yaw_, 0.f});
  Vec3 move = heading * wish * ((crouched_ ? crouchSpeed : walkSpeed) * dt);
  // Walls stop the walk: a ray at waist height a body radius ahead.
  auto& physics = engine().service<PhysicsWorld>();
  RaycastHit hit;
  Vec3 waist = object().position() + Vec3(0.f, 0.6f, 0.f);
  float step = glm::length(move);
  LayerMask mask = layers::DefaultQuery & ~layers::bit(layers::Player);
  // A blocked step is dropped whole, with no slide along the wall.
  if (physics.raycast(waist, move, hit, step + kBodyRadius, mask, TriggerQuery::Ignore)) return;
  object().translate(move);
}

void FpsPlayer::setView(float yawDegrees, float pitchDegrees) {
  // Keeps the sign: 370 becomes 10 and -370 becomes -10.
  yaw_ = std::fmod(yawDegrees, 360.f);
  pitch_ = std::clamp(pitchDegrees, -pitchLimit, pitchLimit);
  object().setRotation(eulerToQuat({0.f, yaw_, 0.f}));
  // Must follow the write above: onFrame takes a rotation that differs from this one for another
  // script's turn.
  writtenRot_ = object().rotation();
  if (CameraControl* cc = cameraControl.get()) cc->apply();
}

void FpsPlayer::lookAt(const Vec3& worldPoint) {
  Vec3 d = worldPoint - eyePosition();
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // A point at the eye gives no direction, so the view is left alone.
  if (flat < 1e-5f && std::abs(d.y) < 1e-5f) return;
  const Vec2 off = cameraControl ? cameraControl->aimOffset() : Vec2(0.f);
  // A point 10 ahead and 10 below gives pitch 45, less the camera's own offset.
  setView(glm::degrees(std::atan2(d.x, d.z)) - off.x, -glm::degrees(std::atan2(d.y, flat)) - off.y);
}

Vec3 FpsPlayer::eyePosition() const {
  if (Camera* cam = camera.get()) return cam->object().position();
  return object().position() + Vec3(0.f, crouched_ ? crouchEyeHeight : standEyeHeight, 0.f);
}

Vec3 FpsPlayer::viewDirection() const {
  if (Camera* cam = camera.get()) return cam->object().forward();
  return eulerToQuat({pitch_, yaw_, 0.f}) * kForward;
}

Vec3 FpsPlayer::aimPoint() const { return eyePosition() - Vec3(0.f, 0.2f, 0.f); }

void FpsPlayer::setCrouched(bool on) {
  crouched_ = on;
  for (const ObjRef& model : characterModels)
    if (GameObject* m = model.get())
      if (Animator* anim = m->get<Animator>()) anim->play(on ? kCrouchState : kStandState);
  if (CameraControl* cc = cameraControl.get())
    cc->setEyeHeight(on ? crouchEyeHeight : standEyeHeight);
  // A lower body, so cover in front of a crouched player takes the shots.
  if (auto* capsule = object().get<CapsuleCollider>()) {
    // Crouched, 0.95 + 0.2 makes a capsule 1.15 high, centred at 0.575, so its foot stays at the
    // object's origin.
    float h = (on ? crouchEyeHeight : standEyeHeight) + 0.2f;
    capsule->setCapsule(kBodyRadius, h, Vec3(0.f, h * 0.5f, 0.f));
  }
}

optics::ScopeRange FpsPlayer::scopeRange() const {
  if (const Weapon* w = activeWeapon()) return w->scopeRange(normalFov);
  return optics::checkedScopeRange(optics::kDefaultZoomFov, 0.f, normalFov);
}

// Clamps on reading and leaves the stored value alone, so a setting too high for one weapon
// returns with a weapon that allows it.
float FpsPlayer::magnification() const {
  const optics::ScopeRange range = scopeRange();
  return range.clamp(magnification_ > 0.f ? magnification_ : range.minMagnification());
}

void FpsPlayer::setMagnification(float m) {
  magnification_ = scopeRange().clamp(m);
  // Zooming again sends the new field of view on.
  if (zoomed_) setZoomed(true);
}

float FpsPlayer::zoomedFov() const { return scopeRange().fovAt(magnification()); }

void FpsPlayer::setZoomed(bool on) {
  zoomed_ = on;
  // With a camera control the value is only its target; the camera is written directly when there
  // is none.
  const float fov = on ? zoomedFov() : scopeRange().baseFov;
  if (CameraControl* cc = cameraControl.get())
    cc->setTargetFov(fov);
  else if (Camera* cam = camera.get())
    cam->fieldOfView = fov;
}

void FpsPlayer::heal(float amount, bool /*hungerThirst*/) {
  if (health < 1.f) return;
  health = std::min(health + amount, maxHealth);
  showHealth();
}

bool FpsPlayer::revive(float toHealth) {
  // Written as a negated comparison so that NaN is refused as well.
  if (health >= 1.f || !(toHealth >= 1.f)) return false;
  health = std::min(toHealth, maxHealth);
  showHealth();
  return true;
}

void FpsPlayer::applyDamage(float amount, const Vec3& from) {
  // An ignored hit leaves the last source as it was.
  if (!takeDamage(amount)) return;
  lastHurtHasSource_ = true;
  lastHurtFrom_ = from;
}

void FpsPlayer::applyDamage(float amount) {
  // Clears only the flag; the old point stays, so lastHurtFrom means something only while
  // lastHurtHasSource is true.
  if (takeDamage(amount)) lastHurtHasSource_ = false;
}

// False for a dead player and for an amount that is zero, negative or NaN. A hit of 30 at health
// 20 leaves exactly 0, which dead() tests for.
bool FpsPlayer::takeDamage(float amount) {
  if (dead() || !(amount > 0.f)) return false;
  ++hurtCount_;
  health = std::max(0.f, health - amount);
  showHealth();
  if (auto* source = object().get<AudioSource>(); source && !hurtSound.empty())
    source->playOneShot(hurtSound);
  return true;
}

// Health 0.4 shows as 0 although dead() is still false.
void FpsPlayer::showHealth() {
  // std::nearbyint rounds halves to the even neighbour in the default mode.
  const float shown = std::nearbyint(health);
  for (const auto& d : healthDisplays)
    if (HealthDisplay* display = d.get()) display->shownValue = shown;
}

void FpsPlayer::restartLevel() {
  // The flag stays set through the delay, so further calls do not queue a second reload.
  if (restarting) return;
  restarting = true;
  invoke([this] { world().reloadScene(); }, restartDelay);
}

void FpsPlayer::notifyHit(bool killed) {
  ++hitsLanded_;
  if (killed) ++killsLanded_;
}

void FpsPlayer::notifyShot() {
  // EnemyAI compares this with the last shot it heard, so it must come from the same world clock.
  lastShotTime_ = world().clock().time;
  ++shotsFired_;
}

}  // namespace sniper
