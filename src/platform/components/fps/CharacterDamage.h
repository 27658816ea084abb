// An enemy's health, death and ragdoll. Damage lowers health; at 0 the
// enemy dies: it goes limp in place (the body that stays is the enemy's own
// root), its AI, attack and navigation stop, its colours darken and its rim
// of light goes out, its death cry plays, and the
// corpse remover on the root (see CorpseRemoverHook) receives the body stay
// time and is enabled, once per death. The ragdoll switch turns the
// kinematic body parts (the rigid bodies under the root) into simulated
// bodies joined by joints at each part's origin, so the body falls and an
// impulse on a part throws it; switching it off makes them kinematic again.
// Sits on the enemy root.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace sniper {

class RigidBody;

class CharacterDamage : public ScriptOf<CharacterDamage> {
 public:
  static constexpr std::string_view kClass = "CharacterDamage";

  float health = 100.f;
  float bodyStayTime = 8.f;  // seconds the dead body stays (corpse remover)
  SoundClip dieSound = "enemydie";
  SoundClip hitSound = "hit";  // a hit that does not kill
  void listAssets(AssetNames& out) const override {
    out.clip(dieSound);
    out.clip(hitSound);
  }
  // The body's colours darken to this share as it dies, and its rim of
  // light goes out: a dead soldier reads as dead, also through night vision.
  float deadShade = 0.55f;
  // Damage taken by a hit on the head part is multiplied by this.
  float headMultiplier = 2.f;
  ObjRef headPart;

  // Lowers health; `part` (a body part) takes the push `force` along
  // `direction` once the body is limp. Hits on a dead body only push it.
  void applyDamage(float amount, const Vec3& point, const Vec3& direction,
                   float force = 0.f, GameObject* part = nullptr);
  bool dead() const { return dead_; }
  // Kills at once (health 0) with the full death handling.
  void die();

  bool ragdoll() const { return ragdoll_; }
  void setRagdoll(bool on);
  // Joins ragdoll part `child` to `parent` at the child's origin, its bone
  // running to the centre of its collider; the head bends less.
  static JointId joinPart(PhysicsWorld& physics, RigidBody& parent, RigidBody& child, bool head);
  // The body parts: rigid bodies on objects under the root.
  std::vector<RigidBody*> bodyParts() const;
  // Times the death handling enabled a corpse remover (tests, diagnostics).
  int corpseRemoversEnabled() const { return removersEnabled_; }

 private:
  void enableCorpseRemover();
  bool dead_ = false;
  bool ragdoll_ = false;
  int removersEnabled_ = 0;
  std::vector<JointId> joints_;
};

}  // namespace sniper
