// One headless frame of a running mission: the real mission scene with its
// player rig, physics and soldiers, after the first shot has alerted every
// enemy (they look for, turn to and shoot at the player). Mission 30 is the
// heaviest (most soldiers and cover); mission 1 is the lightest. Goal: under
// 0.5 ms a frame for mission 30. The scene's build is timed beside it.
#include <benchmark/benchmark.h>

#include "level/GamePlay.h"
#include "level/leveltimer.h"
#include "platform/core/Engine.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/NpcAttack.h"
#include "state/Keys.h"

namespace sniper {
namespace {

void BM_MissionFrame(benchmark::State& state) {
  Engine engine;
  engine.store().setInt(keys::levelvalue1, static_cast<int>(state.range(0)));
  engine.world().loadSceneNow(scenes::gameplay);
  engine.frames(2);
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
}
BENCHMARK(BM_MissionFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// Building the whole mission scene (all 30 enemy groups, the four
// environment sets): what a restart or the next mission costs.
void BM_MissionSceneLoad(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.world().loadSceneNow(scenes::gameplay);
}
BENCHMARK(BM_MissionSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sniper
