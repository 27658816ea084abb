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
  // Lowers health (not below 0) and shows it; ignored once dead.
  void applyDamage(float amount);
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
  // Turns the view so the camera looks at a world point.
  void lookAt(const Vec3& worldPoint);
  // Where enemies aim: a little below the eyes.
  Vec3 aimPoint() const;
  Vec3 eyePosition() const;
  Vec3 viewDirection() const;

  // --- Crouch and zoom (toggled by rising edges of crouchHold / zoomHold) ------
  bool crouched() const { return crouched_; }
  bool zoomed() const { return zoomed_; }
  void setCrouched(bool on);
  void setZoomed(bool on);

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
  double lastShotTime_ = -1.0;
  int shotsFired_ = 0;
};

}  // namespace sniper
