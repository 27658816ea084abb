// An enemy's gun: damage per shot, inaccuracy (the radius in metres of the
// scatter around the aimed point), fire sound, muzzle flash and interval.
// A shot is a ray cast from the muzzle toward the aimed point plus the
// scatter; it hurts the player only when the ray reaches him, so a player
// crouched behind cover is hit by the cover instead. Driven by EnemyAI;
// disabled, it does not shoot. Sits on the enemy root.
#pragma once

#include <string_view>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class NpcAttack : public ScriptOf<NpcAttack> {
 public:
  static constexpr std::string_view kClass = "NpcAttack";

  float damage = 10.f;
  float inaccuracy = 0.2f;
  SoundClip fireSound = "enemyshot";
  void listAssets(AssetNames& out) const override { out.clip(fireSound); }
  ObjRef muzzleFlash;          // shown briefly on each shot; may be none
  float fireInterval = 1.5f;   // seconds between shots
  float range = 1000.f;
  float flashTime = 0.06f;
  ObjRef muzzle;               // where shots leave; the root's eyes when none

  // Fires now if enabled and the interval has passed; true when it fired.
  bool tryFireAt(const Vec3& target);
  int shotsFired() const { return shotsFired_; }
  int hits() const { return hits_; }

 private:
  double nextShot_ = 0.0;
  int shotsFired_ = 0;
  int hits_ = 0;
};

}  // namespace sniper
