// Costs of the physics and the shooter framework: one ray cast among many
// colliders, a physics step with falling ragdolls, and a frame of a range
// where every soldier has been alerted and shoots at the player.
#include <benchmark/benchmark.h>

#include "content/Prefabs.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/NpcAttack.h"

namespace sniper {
namespace {

void ground(World& world) {
  buildCover(world, {0.f, -0.5f, 0.f}, {400.f, 1.f, 400.f});
}

// Soldiers in rows in front of the player at the origin, facing him.
std::vector<GameObject*> soldiers(World& world, int count, float range) {
  std::vector<GameObject*> out;
  for (int i = 0; i < count; ++i) {
    SoldierOptions o;
    o.position = {-20.f + 4.f * float(i % 10), 0.f, 40.f + 6.f * float(i / 10)};
    o.yaw = 180.f;
    o.shootingRange = o.attackRange = o.hearingRange = range;
    out.push_back(&buildSoldier(world, o));
  }
  return out;
}

void BM_RaycastAmongSoldiers(benchmark::State& state) {
  Engine engine;
  {
    BuildBatch batch(engine.world());
    ground(engine.world());
    soldiers(engine.world(), int(state.range(0)), 0.f);
  }
  engine.step();
  auto& physics = engine.service<PhysicsWorld>();
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics.raycast({0.f, 1.6f, 0.f}, {0.05f, -0.01f, 1.f}, hit));
  }
  state.counters["colliders"] = double(physics.colliderCount());
}
BENCHMARK(BM_RaycastAmongSoldiers)->Arg(10)->Arg(40);

void BM_StepWithRagdolls(benchmark::State& state) {
  Engine engine;
  std::vector<GameObject*> bodies;
  {
    BuildBatch batch(engine.world());
    ground(engine.world());
    bodies = soldiers(engine.world(), int(state.range(0)), 0.f);
  }
  engine.step();
  for (GameObject* b : bodies) b->get<CharacterDamage>()->setRagdoll(true);
  auto& physics = engine.service<PhysicsWorld>();
  for (auto _ : state) physics.physicsStep(0.02);
}
BENCHMARK(BM_StepWithRagdolls)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_AlertedRangeFrame(benchmark::State& state) {
  Engine engine;
  FpsPlayer* player;
  std::vector<GameObject*> enemies;
  {
    BuildBatch batch(engine.world());
    ground(engine.world());
    player = buildPlayerRig(engine.world()).get<FpsPlayer>();
    enemies = soldiers(engine.world(), int(state.range(0)), 1000.f);
  }
  player->maxHealth = player->health = 1e9f;
  engine.seconds(2.0);  // turned and firing
  for (auto _ : state) engine.step();
  int shots = 0, attacking = 0;
  for (GameObject* e : enemies) {
    shots += e->get<NpcAttack>()->shotsFired();
    attacking += e->get<EnemyAI>()->state() == EnemyAI::State::Attacking;
  }
  state.counters["attacking"] = attacking;
  state.counters["shots"] = shots;
}
BENCHMARK(BM_AlertedRangeFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sniper
