// One headless frame of a running mission: the real mission scene with its
// player rig, physics and soldiers, after the first shot has alerted every
// enemy (they look for, turn to and shoot at the player). Mission 30 is the
// heaviest (most soldiers and cover); mission 1 is the lightest. Goal: under
// 0.5 ms a frame for mission 30. The scene's build is timed beside it. The
// enemies family doubles mission 30's soldiers four times over (12 to 192)
// to show that a frame grows in step with the enemies (ns_per_enemy stays
// flat), not faster.
#include <benchmark/benchmark.h>

#include "level/GamePlay.h"
#include "level/leveltimer.h"
#include "content/Prefabs.h"
#include "platform/core/Engine.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/NpcAttack.h"
#include "state/Keys.h"

namespace sniper {
namespace {

// Copies of every soldier of the running mission beside the original, so
// the mission has 2^doublings times its soldiers.
void multiplySoldiers(World& world, int doublings) {
  std::vector<GameObject*> originals;
  for (EnemyAI* ai : world.findAll<EnemyAI>()) originals.push_back(&ai->object());
  const int copies = (1 << doublings) - 1;
  BuildBatch batch(world);
  for (GameObject* soldier : originals)
    for (int c = 1; c <= copies; ++c) {
      SoldierOptions o;
      o.name = soldier->name() + " copy " + std::to_string(c);
      o.position = soldier->position() + Vec3(1.5f * float(c % 4), 0.f, 1.5f * float(c / 4));
      o.yaw = soldier->eulerAngles().y;
      buildSoldier(world, o, soldier->parent());
    }
}

void runMissionFrames(benchmark::State& state, int level, int doublings) {
  Engine engine;
  engine.store().setInt(keys::levelvalue1, level);
  engine.world().loadSceneNow(scenes::gameplay);
  engine.frames(2);
  if (doublings > 0) multiplySoldiers(engine.world(), doublings);
  engine.world().press("ChangeEnimiesBehaviour");
  // The player must outlive the run: the enemies shoot back once alerted.
  if (auto* player = engine.world().findFirst<FpsPlayer>()) player->maxHealth = player->health = 1e9f;
  // Nor may the countdown end the mission while the frames are timed.
  if (auto* timer = engine.world().findFirst<leveltimer>()) timer->Minutes = 100000;
  engine.seconds(4.0);  // past the intro camera, soldiers turned and firing
  for (auto _ : state) engine.step();
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
  if (engine.world().activeSceneName() != scenes::gameplay) state.SkipWithError("the mission ended during the run");
  // Proof the soldiers were fighting during the run, not standing idle.
  int shots = 0;
  for (NpcAttack* gun : engine.world().findAll<NpcAttack>()) shots += gun->shotsFired();
  state.counters["enemy_shots"] = shots;
  const auto enemies = engine.world().findAll<EnemyAI>().size();
  state.counters["enemies"] = double(enemies);
  // Elapsed time over (frames x enemies x 1e-9): nanoseconds per enemy.
  state.counters["ns_per_enemy"] =
      benchmark::Counter(double(state.iterations()) * double(enemies) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MissionFrame(benchmark::State& state) { runMissionFrames(state, int(state.range(0)), 0); }
BENCHMARK(BM_MissionFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// Mission 30 with 12, 24, 48, 96 and 192 soldiers.
void BM_MissionFrameEnemies(benchmark::State& state) { runMissionFrames(state, 30, int(state.range(0))); }
BENCHMARK(BM_MissionFrameEnemies)->ArgName("doublings")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Building the whole mission scene (all 30 enemy groups, the four
// environment sets): what a restart or the next mission costs.
void BM_MissionSceneLoad(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.world().loadSceneNow(scenes::gameplay);
}
BENCHMARK(BM_MissionSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sniper
