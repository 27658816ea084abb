// The first-person player: reads the input fields each frame and turns them
// into looking (yaw on this object, pitch on the main camera), walking,
// crouch and zoom toggles; keeps the player's health with damage and heal,
// shows it on the health displays, and reports the "level restarting" flag
// the input mapping checks. Sits on the player rig's root, beside the
// game's input mapping; owns no other object, refers to the rig's parts by
// handles set by the rig builder.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/components/fps/ScopeOptics.h"

namespace sniper {

class AmmoDisplay;
class Animator;
class Camera;
class CameraControl;
class HealthDisplay;
class WeaponList;
class Weapon;
struct PlayerInputFields;

class FpsPlayer : public ScriptOf<FpsPlayer> {
 public:
  static constexpr std::string_view kClass = "FpsPlayer";
  static void describe(Operations<FpsPlayer>& ops);

  // --- Health ---------------------------------------------------------------
  float health = 100.f;
  float maxHealth = 100.f;
  // Nothing when health is below 1; otherwise adds, caps at maxHealth and
  // shows the rounded health (halves to even) on every health display.
  // `hungerThirst` is the framework's survival-heal flag; this game passes
  // false and it changes nothing here.
  void heal(float amount, bool hungerThirst);
  // Brings a player whose health is below 1 (whom heal ignores) back to
  // `toHealth` (capped at maxHealth) and shows it; a living player is left
  // as he is. False when nothing changed.
  bool revive(float toHealth);
  // Lowers health (not below 0) and shows it; ignored once dead. `from`,
  // when known, is where the shot came from (the hurt marker points there).
  void applyDamage(float amount);
  void applyDamage(float amount, const Vec3& from);
  // Hits taken so far, and where the last one came from (if known).
  int hurtCount() const { return hurtCount_; }
  bool lastHurtHasSource() const { return lastHurtHasSource_; }
  Vec3 lastHurtFrom() const { return lastHurtFrom_; }
  bool dead() const { return health <= 0.f; }

  // --- Look and move ----------------------------------------------------------
  float lookSensitivity = 1.f;  // the mission sets it from the saved setting
  float scopedLookSensitivity = 1.f;  // in place of lookSensitivity while zoomed
  bool invertLook = false;      // look input up turns the view down
  float lookSpeed = 1.5f;       // degrees of turn per unit of look input
  float walkSpeed = 3.f;        // metres per second
  float crouchSpeed = 1.2f;
  float pitchLimit = 80.f;      // degrees up and down
  float standEyeHeight = 1.6f;
  float crouchEyeHeight = 0.95f;
  // Fields of view: zoomed uses the active weapon's zoomFov (50 or less).
  float normalFov = 60.f;
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void setView(float yawDegrees, float pitchDegrees);
  // Turns the view so the camera, drift and kick included, looks at a
  // world point: the sight itself rests on it.
  void lookAt(const Vec3& worldPoint);
  // Where enemies aim: a little below the eyes.
  Vec3 aimPoint() const;
  Vec3 eyePosition() const;
  Vec3 viewDirection() const;
  // 0 rested .. 1 just walked a few seconds: the scope drifts more.
  float exertion() const { return exertion_; }

  // --- Crouch and zoom (toggled by rising edges of crouchHold / zoomHold) ------
  bool crouched() const { return crouched_; }
  bool zoomed() const { return zoomed_; }
  void setCrouched(bool on);
  void setZoomed(bool on);

  // --- Scope magnification ------------------------------------------------------
  // The active weapon's scope range against normalFov (a one-step default
  // scope without a weapon).
  optics::ScopeRange scopeRange() const;
  // The magnification the scope is set to, inside the range; its widest
  // step until set. Zooming in goes straight to it.
  float magnification() const;
  // Clamped to the range; changes the view at once while zoomed.
  void setMagnification(float magnification);
  // The field of view of the scope at its current magnification.
  float zoomedFov() const;
  // The scroll wheel (and the pinch that the window turns into it) steps
  // the magnification by this factor per notch while zoomed.
  float wheelZoomStep = 1.15f;

  // --- Level restart -------------------------------------------------------------
  // True while the level is about to reload; the input mapping stops firing.
  bool restarting = false;
  // Sets `restarting` and reloads the active scene after `delay` game seconds.
  void restartLevel();
  float restartDelay = 1.f;

  // --- Shots, for the enemies' hearing -----------------------------------------
  // Game time of the player's last shot (negative: never fired).
  double lastShotTime() const { return lastShotTime_; }
  void notifyShot();
  int shotsFired() const { return shotsFired_; }
  // A shot of the player's struck an enemy (and killed him): for the
  // hit and kill markers.
  void notifyHit(bool killed);
  int hitsLanded() const { return hitsLanded_; }
  int killsLanded() const { return killsLanded_; }

  SoundClip hurtSound = "playerhurt";
  void listAssets(AssetNames& out) const override { out.clip(hurtSound); }

  // --- Rig parts (set by the rig builder) -----------------------------------------
  Ref<Camera> camera;
  Ref<CameraControl> cameraControl;
  std::vector<Ref<HealthDisplay>> healthDisplays;
  Ref<AmmoDisplay> ammoDisplay;
  // The character models; each carries an Animator set to "Crouch Idle"
  // while crouched and "Idle" while standing.
  std::vector<ObjRef> characterModels;

  // The input fields on this object (the game's input mapping), or null.
  PlayerInputFields* input() const;
  WeaponList* weaponList() const;
  Weapon* activeWeapon() const;

  void onStart() override;
  void onFrame() override;

 private:
  void showHealth();
  bool takeDamage(float amount);
  void findInput();
  void walk(const PlayerInputFields& in, float dt);
  Ref<Component> inputRef_;
  float yaw_ = 0.f;
  float pitch_ = 0.f;
  Quat writtenRot_{1.f, 0.f, 0.f, 0.f};
  bool crouched_ = false;
  bool zoomed_ = false;
  bool lastCrouchHold_ = false;
  bool lastZoomHold_ = false;
  float magnification_ = 0.f;  // 0: the widest step
  float exertion_ = 0.f;
  double lastShotTime_ = -1.0;
  int shotsFired_ = 0;
  int hitsLanded_ = 0;
  int killsLanded_ = 0;
  int hurtCount_ = 0;
  bool lastHurtHasSource_ = false;
  Vec3 lastHurtFrom_{0.f};
};

}  // namespace sniper
