// A weapon of the player: its number in the weapon list, rounds in the
// magazine and in reserve, reload, and the hit-scan shot along the view
// (a ray cast from the main camera that damages the enemy body part it
// hits and pushes simulated bodies). Sits on one child of the weapon list's
// object; the list activates the selected weapon's object, and only an
// active weapon reads the player's fire and reload input.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/components/fps/ScopeOptics.h"

namespace sniper {

class FpsPlayer;

class Weapon : public ScriptOf<Weapon> {
 public:
  static constexpr std::string_view kClass = "Weapon";

  int weaponNumber = 0;
  std::string displayName;
  int ammo = 30;           // rounds in reserve
  int maxAmmo = 60;        // most rounds in reserve
  int magazineSize = 5;
  int loaded = 5;          // rounds in the magazine
  bool reloading = false;  // a reload is running now
  bool carried = false;    // held by the player (may be selected)
  bool doesNotReload = false;  // melee and the like: no magazine
  float damage = 50.f;
  float range = 1000.f;
  float fireInterval = 1.f;   // seconds between shots
  float reloadTime = 2.f;     // game seconds
  float zoomFov = 40.f;       // field of view of the scope's widest step (50 or less)
  // The scope's narrowest step, in times the unzoomed view; 0: none given
  // (an error: the scope then keeps its one widest step).
  float maxMagnification = 0.f;
  float sway = 0.25f;         // degrees the scoped aim drifts at most, standing, rested
  float hitForce = 80.f;      // impulse on a simulated body that is hit
  float recoil = 1.5f;        // degrees of view kick per shot
  bool lodgesInBody = true;   // a hit on an enemy leaves the bullet in it
  SoundClip fireSound = "shot";
  SoundClip reloadSound = "reload";
  SoundClip emptySound = "empty";
  void listAssets(AssetNames& out) const override {
    for (const SoundClip* c : {&fireSound, &reloadSound, &emptySound}) out.clip(*c);
  }
  // The weapon's visible model under the first-person arms object; shown
  // while this weapon is the active one.
  ObjRef model;
  // Shown for `flashTime` game seconds on every shot; may be none.
  ObjRef muzzleFlash;
  float flashTime = 0.05f;

  // Fires one round now if loaded, not reloading and the interval has
  // passed; true when a shot left the barrel.
  bool fire();
  // Starts a reload when rounds are missing and some are in reserve.
  void reload();
  // Last hit of this weapon's shots (empty when the last shot hit nothing).
  ObjRef lastHitObject;
  int shotsFired() const { return shotsFired_; }

  FpsPlayer* player() const;
  // The scope's checked range against the unzoomed `baseFov`: bad data is
  // mended, with one error line naming the weapon the first time.
  optics::ScopeRange scopeRange(float baseFov) const;

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  Routine reloadRoutine();
  double nextShotTime_ = 0.0;
  int shotsFired_ = 0;
  mutable bool scopeReported_ = false;
};

}  // namespace sniper
