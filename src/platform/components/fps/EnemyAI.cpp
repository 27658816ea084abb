// Enemy behaviour: notice the player by sight or by his shots, turn to him,
// shoot while in range and in sight, otherwise patrol.
#include "platform/components/fps/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/NavAgent.h"
#include "platform/components/fps/NpcAttack.h"
#include "platform/components/fps/SquadCaptain.h"
#include "platform/components/fps/SquadMember.h"

namespace sniper {

namespace {
constexpr float kFacingDegrees = 12.f;
}

Vec3 EnemyAI::eyePosition() const {
  if (GameObject* e = eyes.get()) return e->position();
  return object().position() + Vec3(0.f, eyeHeight, 0.f);
}

FpsPlayer* EnemyAI::target() {
  // A scene-wide search: at most once per sight interval while none is found.
  if (!target_ && world().clock().time >= nextLookup_) {
    nextLookup_ = world().clock().time + sightInterval;
    target_ = world().findFirst<FpsPlayer>();
  }
  return target_.get();
}

void EnemyAI::onStart() {
  damage_ = object().get<CharacterDamage>();
  attack_ = object().get<NpcAttack>();
  nav_ = object().get<NavAgent>();
  animator_ = object().get<Animator>();
  // Spread the sight checks of a group over the interval.
  nextSight_ = world().clock().time + engine().random().range(0.f, sightInterval);
}

bool EnemyAI::checkSight(FpsPlayer& player) {
  ++sightChecks_;
  const Vec3 from = eyePosition();
  const Vec3 to = player.aimPoint();
  RaycastHit hit;
  const LayerMask mask = layers::DefaultQuery & ~layers::bit(layers::Npc);
  if (!engine().service<PhysicsWorld>().raycast(from, to - from, hit, distance(from, to) + 1.f,
                                                mask, TriggerQuery::Ignore))
    return false;
  return hit.object()->getInParent<FpsPlayer>() == &player;
}

bool EnemyAI::turnTowards(const Vec3& point, float dt) {
  Vec3 d = point - object().position();
  if (d.x * d.x + d.z * d.z < 1e-6f) return true;
  Vec3 f = object().forward();
  float yaw = glm::degrees(std::atan2(f.x, f.z));
  float want = glm::degrees(std::atan2(d.x, d.z));
  float diff = std::remainder(want - yaw, 360.f);
  float step = turnSpeed * dt;
  yaw += std::clamp(diff, -step, step);
  object().setRotation(eulerToQuat({0.f, yaw, 0.f}));
  return std::abs(diff) <= std::max(step, kFacingDegrees);
}

bool EnemyAI::walksPatrol() const {
  NavAgent* nav = nav_.get();
  if (!nav || !nav->isActiveAndEnabled()) return false;
  if (auto* member = object().get<SquadMember>(); member && member->captain) return true;
  return !nav->patrolPoints.empty();
}

void EnemyAI::patrol() {
  NavAgent* nav = nav_.get();
  if (!nav || !nav->isActiveAndEnabled()) {
    state_ = State::Idle;
    return;
  }
  // Squad members keep to their formation instead.
  if (auto* member = object().get<SquadMember>(); member && member->captain) {
    state_ = nav->moving() ? State::Patrol : State::Idle;
    return;
  }
  if (nav->patrolPoints.empty()) {
    state_ = State::Idle;
    return;
  }
  if (!nav->hasDestination()) {
    patrolIndex_ = (patrolIndex_ + 1) % int(nav->patrolPoints.size());
    nav->setDestination(nav->patrolPoints[std::size_t(patrolIndex_)]);
  }
  state_ = State::Patrol;
}

void EnemyAI::onFrame() {
  CharacterDamage* damage = damage_.get();
  if (damage && (damage->dead() || damage->ragdoll())) {
    state_ = State::Dead;
    seesPlayer_ = false;
    return;
  }
  const State before = state_;
  FpsPlayer* player = target();
  const double now = world().clock().time;
  const float dt = float(world().clock().delta);
  const float reach = std::max({shootingRange, attackRange, hearingRange});
  if (!player || player->dead() || reach <= 0.f) {
    noticed_ = seesPlayer_ = looking_ = false;
    patrol();
  } else {
    const Vec3 eye = eyePosition();
    const Vec3 aim = player->aimPoint();
    const float dist = distance(eye, aim);
    if (!looking_) {
      // Just engaged: the first look comes at this soldier's own moment of
      // the interval (drawn at start), so a group alerted together does not
      // look, and shoot, all in one frame.
      looking_ = true;
      if (now >= nextSight_ && sightInterval > 0.f)
        nextSight_ += sightInterval * (std::floor((now - nextSight_) / sightInterval) + 1.0);
    }
    // Sight rays are the costly part: a few per second per soldier.
    if (now >= nextSight_) {
      nextSight_ = now + sightInterval;
      seesPlayer_ = dist <= std::max(attackRange, shootingRange) && checkSight(*player);
    }
    if (seesPlayer_ && dist <= attackRange) noticed_ = true;
    if (player->lastShotTime() > heardShot_) {
      heardShot_ = player->lastShotTime();
      if (dist <= hearingRange) noticed_ = true;
    }
    if (dist > reach) noticed_ = false;

    const bool inSight = seesPlayer_ && dist <= shootingRange;
    if (noticed_ && !inSight && walksPatrol()) {
      // Alerted but out of sight: one who can walk keeps to his patrol,
      // looking for a line of fire, instead of waiting behind cover for good.
      patrol();
    } else if (noticed_ || inSight) {
      if (NavAgent* nav = nav_.get()) nav->stop();
      const bool facing = turnTowards(aim, dt);
      if (inSight) {
        state_ = State::Attacking;
        if (NpcAttack* attack = attack_.get(); attack && facing) attack->tryFireAt(aim);
      } else {
        state_ = State::Alerted;
      }
    } else {
      patrol();
    }
  }
  if (state_ != before)
    if (Animator* anim = animator_.get()) {
      switch (state_) {
        case State::Attacking: anim->play("Shoot"); break;
        case State::Patrol: anim->play("Walk"); break;
        case State::Alerted: anim->play("Aim"); break;
        default: anim->play("Idle"); break;
      }
    }
}

}  // namespace sniper
