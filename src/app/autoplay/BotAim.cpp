// Aiming through the scenario command table, and the two lines of sight.
#include "app/autoplay/BotAim.h"

#include "app/ScenarioCommands.h"
#include "level/autoshot.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/Weapon.h"

namespace sniper {

namespace {

// Turns the player's view through a scenario command and reports what a ray along a line of sight
// meets. Both sight queries end in sightOf, which reduces a raw hit to a Sight. Nothing is kept
// between calls, so a Sight holds only for the moment it was taken. MissionBot therefore aims
// first, may raise the view to the head, and then asks for the sight again.
constexpr const char* kAimCommand = "aim-at-enemy";

BotAim::Sight sightOf(bool hitSomething, const RaycastHit& hit) {
  BotAim::Sight sight;
  if (!hitSomething) return sight;
  GameObject* part = hit.object();
  CharacterDamage* enemy = part ? part->getInParent<CharacterDamage>() : nullptr;
  // A dead or ragdolled enemy gives the same empty sight as a miss, so callers need only test
  // `enemy`.
  if (!enemy || enemy->dead() || enemy->ragdoll()) return sight;
  sight.enemy = enemy;
  RigidBody* body = hit.rigidBody();
  // This can be false while `enemy` is set: the rifle fires on `enemy` alone, the final shot waits
  // for this flag.
  sight.targetPart = part->compareTag("Flesh") && body && body->isKinematic();
  sight.distance = hit.distance;
  return sight;
}

}  // namespace

bool BotAim::aimAtEnemy() {
  const ScenarioCommand* aim = ScenarioCommands::find(kAimCommand);
  if (!aim) return false;
  ScenarioContext ctx{engine_, engine_.options().fixedFrameTime.value_or(1.0 / 60.0), 0, 0, 0,
                      [this] { engine_.step(); }};
  return !aim->run(ctx, {}).has_value();
}

bool BotAim::raiseToHead(CharacterDamage& enemy) {
  FpsPlayer* player = engine_.world().findFirst<FpsPlayer>();
  GameObject* head = enemy.headPart.get();
  if (!player || !head) return false;
  const Collider* shape = head->get<Collider>();
  const Vec3 point = shape ? head->transformPoint(shape->center()) : head->position();
  auto& physics = engine_.service<PhysicsWorld>();
  physics.syncTransforms();
  RaycastHit hit;
  const Vec3 eye = player->eyePosition();
  const LayerMask mask = layers::DefaultQuery & ~layers::bit(layers::Player);
  // One extra unit carries the ray past the aimed point: a head 40 away is tested over 41. The
  // first hit must be the head object itself, so anything in front of it leaves the view unturned.
  if (!physics.raycast(eye, point - eye, hit, distance(eye, point) + 1.f, mask, TriggerQuery::Ignore) ||
      hit.object() != head)
    return false;
  player->lookAt(point);
  return true;
}

BotAim::Sight BotAim::rifleSight() const {
  FpsPlayer* player = engine_.world().findFirst<FpsPlayer>();
  if (!player) return {};
  Weapon* weapon = player->activeWeapon();
  auto& physics = engine_.service<PhysicsWorld>();
  physics.syncTransforms();
  RaycastHit hit;
  const LayerMask mask = layers::DefaultQuery & ~layers::bit(layers::Player);
  // An enemy beyond the weapon's range gives an empty sight; without a weapon the ray has no
  // limit.
  const bool any = physics.raycast(player->eyePosition(), player->viewDirection(), hit,
                                   weapon ? weapon->range : kUnlimited, mask, TriggerQuery::Ignore);
  return sightOf(any, hit);
}

BotAim::Sight BotAim::finalShotSight(const autoshot& shot) const {
  auto& physics = engine_.service<PhysicsWorld>();
  physics.syncTransforms();
  RaycastHit hit;
  const GameObject& eye = shot.object();
  const bool any = physics.raycast(eye.position(), eye.forward(), hit, kUnlimited, layers::DefaultQuery);
  return sightOf(any, hit);
}

}  // namespace sniper
