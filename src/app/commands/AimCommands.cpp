// Scenario commands for aiming and hearing: turn the player's view onto the
// nearest living enemy (one that can be seen from the view if any), or onto
// a named object; check that a sound was played since the previous check.
// In the shooting range the scoped rifle rig is turned instead (yaw on the
// player, pitch on the rifle pivot) onto the nearest standing enemy in sight,
// or onto the named object (an enemy: its chest).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "app/ScenarioCommands.h"
#include "content/Prefabs.h"
#include "level/bullettime/EnemyController.h"
#include "level/bullettime/PlayerMovementController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"

namespace sniper {

namespace {

using Args = std::vector<std::string>;

// The middle of an object's collider, or its origin without one.
Vec3 aimPointOf(const GameObject& o) {
  if (auto* c = o.get<Collider>()) return o.transformPoint(c->center());
  return o.position();
}

// Where to aim at an enemy: its chest, else its first body part.
Vec3 bodyPointOf(CharacterDamage& enemy) {
  GameObject& root = enemy.object();
  // Child by child: sibling soldiers share names, so no path from the top.
  GameObject* chest = &root;
  std::string_view path = prefabs::kSoldierChestPath;
  while (chest && !path.empty()) {
    auto cut = path.find('/');
    chest = chest->findChild(path.substr(0, cut));
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
  }
  if (chest) return aimPointOf(*chest);
  for (RigidBody* part : enemy.bodyParts()) return aimPointOf(part->object());
  return root.position() + Vec3(0.f, 1.2f, 0.f);
}

// Where to aim at a range enemy: its chest, else its first body part.
Vec3 rangeBodyPointOf(EnemyController& enemy) {
  GameObject& root = enemy.object();
  for (Collider* c : root.getAllInChildren<Collider>())
    if (c->object().name() == "Chest") return aimPointOf(c->object());
  if (Collider* c = root.getInChildren<Collider>()) return aimPointOf(c->object());
  return root.position() + Vec3(0.f, 1.2f, 0.f);
}

// A range enemy still on its feet: no body part simulated yet.
bool standing(EnemyController& enemy) {
  if (!enemy.ragdollController) return true;
  for (const Ref<RigidBody>& part : enemy.ragdollController->rigidbodies())
    if (RigidBody* rb = part.get(); rb && !rb->isKinematic()) return false;
  return true;
}

Camera* rigView(World& world) {
  Camera* view = nullptr;
  for (Camera* c : world.findAll<Camera>())
    if (c->isMain) view = c;
  return view;
}

ScenarioResult turnRig(ScenarioContext& ctx, PlayerMovementController& rig, const Vec3& target);

ScenarioResult aimRig(ScenarioContext& ctx, PlayerMovementController& rig) {
  World& world = ctx.engine.world();
  Camera* view = rigView(world);
  if (!view) return std::string("expected the rig's main camera, got none");
  auto& physics = ctx.engine.service<PhysicsWorld>();
  physics.syncTransforms();
  const Vec3 eye = view->object().position();
  float best = std::numeric_limits<float>::max();
  Vec3 target{0.f};
  bool found = false;
  for (EnemyController* enemy : world.findAll<EnemyController>()) {
    if (!standing(*enemy)) continue;
    const Vec3 p = rangeBodyPointOf(*enemy);
    const float d = distance(eye, p);
    RaycastHit hit;
    if (d < best && physics.raycast(eye, p - eye, hit, d + 1.f, layers::DefaultQuery, TriggerQuery::Ignore) &&
        hit.object()->getInParent<EnemyController>() == enemy) {
      best = d;
      target = p;
      found = true;
    }
  }
  if (!found) return std::string("expected a standing enemy in sight of the rig, got none");
  return turnRig(ctx, rig, target);
}

ScenarioResult turnRig(ScenarioContext& ctx, PlayerMovementController& rig, const Vec3& target) {
  Camera* view = rigView(ctx.engine.world());
  if (!view) return std::string("expected the rig's main camera, got none");
  // The camera sits on the pitch pivot's origin, so turning does not move it.
  const Vec3 dir = glm::normalize(target - view->object().position());
  rig.currentRotationY = glm::degrees(std::atan2(dir.x, dir.z));
  rig.currentRotationX = -glm::degrees(std::asin(std::clamp(dir.y, -1.f, 1.f)));
  rig.applyRotation();
  return std::nullopt;
}

}  // namespace

void registerAimCommands() {
  ScenarioCommands::add(ScenarioCommand{"aim-at-enemy", 0, 0, "aim-at-enemy", [](ScenarioContext& ctx, const Args&) -> ScenarioResult {
    World& world = ctx.engine.world();
    if (auto* rig = world.findFirst<PlayerMovementController>()) return aimRig(ctx, *rig);
    FpsPlayer* player = world.findFirst<FpsPlayer>();
    if (!player) return std::string("expected a first-person player in the scene, got none");
    auto& physics = ctx.engine.service<PhysicsWorld>();
    physics.syncTransforms();
    const Vec3 eye = player->eyePosition();
    const LayerMask mask = layers::DefaultQuery & ~layers::bit(layers::Player);
    float bestSeen = std::numeric_limits<float>::max(), bestAny = bestSeen;
    Vec3 seenPoint{0.f}, anyPoint{0.f};
    bool seen = false, any = false;
    for (CharacterDamage* enemy : world.findAll<CharacterDamage>()) {
      if (enemy->dead() || enemy->ragdoll()) continue;
      const Vec3 p = bodyPointOf(*enemy);
      const float d = distance(eye, p);
      if (d < bestAny) {
        bestAny = d;
        anyPoint = p;
        any = true;
      }
      RaycastHit hit;
      if (d < bestSeen &&
          physics.raycast(eye, p - eye, hit, d + 1.f, mask, TriggerQuery::Ignore) &&
          hit.object()->getInParent<CharacterDamage>() == enemy) {
        bestSeen = d;
        seenPoint = p;
        seen = true;
      }
    }
    if (!any) return std::string("expected a living enemy in the scene, got none");
    player->lookAt(seen ? seenPoint : anyPoint);
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"aim-at", 1, 1, "aim-at OBJECT", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    World& world = ctx.engine.world();
    GameObject* target = world.findPath(a[0]);
    if (!target) return "expected object '" + a[0] + "', got none";
    if (auto* rig = world.findFirst<PlayerMovementController>()) {
      auto* enemy = target->get<EnemyController>();
      return turnRig(ctx, *rig, enemy ? rangeBodyPointOf(*enemy) : aimPointOf(*target));
    }
    FpsPlayer* player = world.findFirst<FpsPlayer>();
    if (!player) return std::string("expected a first-person player in the scene, got none");
    player->lookAt(aimPointOf(*target));
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-sound", 1, 1, "expect-sound CLIP", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    auto& device = ctx.engine.service<AudioDevice>();
    const int count = device.countSince(ctx.soundMark, a[0]);
    std::string played;
    if (count == 0)
      for (const SoundEvent* e : device.since(ctx.soundMark))
        if (e->audible) played += (played.empty() ? "" : ", ") + e->clip;
    ctx.soundMark = device.mark();
    if (count > 0) return std::nullopt;
    return "expected sound '" + a[0] + "' since the previous sound check, got " +
           (played.empty() ? std::string("none") : played);
  }});
}

}  // namespace sniper
