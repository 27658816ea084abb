// An enemy soldier's behaviour. It notices the player by sight (within
// attackRange, with a clear line of sight checked a few times a second) or
// by the sound of the player's shots (within hearingRange); a noticed
// player is turned to, and shot at through the NpcAttack while within
// shootingRange and in sight. Unnoticed, or noticed but out of sight, it
// walks its NavAgent patrol when that is enabled. With the ranges the
// scene's author sets (0 or small) soldiers ignore a player far away;
// raising them to 1000 makes them engage.
// Stops for good when the enemy dies or goes limp. Sits on the enemy root.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class Animator;
class CharacterDamage;
class FpsPlayer;
class NavAgent;
class NpcAttack;

class EnemyAI : public ScriptOf<EnemyAI> {
 public:
  static constexpr std::string_view kClass = "EnemyAI";

  float shootingRange = 0.f;
  float attackRange = 0.f;
  float hearingRange = 0.f;
  float sightInterval = 0.25f;  // seconds between line-of-sight checks
  float turnSpeed = 240.f;      // degrees per second
  float eyeHeight = 1.6f;       // above the root, when no eyes object is set
  ObjRef eyes;                  // the head part; sight rays start here

  enum class State { Idle, Patrol, Alerted, Attacking, Dead };
  State state() const { return state_; }
  bool seesPlayer() const { return seesPlayer_; }
  // Line-of-sight checks made so far (the throttle is tested by this).
  int sightChecks() const { return sightChecks_; }
  Vec3 eyePosition() const;

  void onStart() override;
  void onFrame() override;

 private:
  FpsPlayer* target();
  bool checkSight(FpsPlayer& player);
  // True once facing the point (within a few degrees).
  bool turnTowards(const Vec3& point, float dt);
  void patrol();
  // Has a patrol to walk (its own points, or a squad captain to follow).
  bool walksPatrol() const;
  Ref<FpsPlayer> target_;
  Ref<CharacterDamage> damage_;
  Ref<NpcAttack> attack_;
  Ref<NavAgent> nav_;
  Ref<Animator> animator_;
  double heardShot_ = -1.0;
  State state_ = State::Idle;
  bool seesPlayer_ = false;
  bool noticed_ = false;
  bool looking_ = false;  // engaged: making sight checks
  double nextSight_ = 0.0;
  double nextLookup_ = 0.0;
  int sightChecks_ = 0;
  int patrolIndex_ = -1;
};

}  // namespace sniper
