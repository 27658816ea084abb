// Frame cost of the engine's script loop against a plain loop of virtual
// calls over the same objects: the loop's own overhead per active script, at
// 10,000 and 100,000 scripts (goal: within 1.5x and 2x of the plain loop).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace sniper {
namespace {

class Spinner : public ScriptOf<Spinner> {
 public:
  static constexpr std::string_view kClass = "Spinner";
  void onFrame() override { angle += 1.0f; }
  float angle = 0.f;
};

void BM_FrameWithScripts(benchmark::State& state) {
  const int kScripts = int(state.range(0));
  Engine engine;
  {
    BuildBatch batch(engine.world());
    for (int i = 0; i < kScripts; ++i) engine.world().create("s").add<Spinner>();
  }
  engine.step();  // starts
  for (auto _ : state) engine.step();
  state.SetItemsProcessed(state.iterations() * kScripts);
}
BENCHMARK(BM_FrameWithScripts)->Arg(10000)->Arg(100000);

void BM_PlainVirtualLoop(benchmark::State& state) {
  const int kScripts = int(state.range(0));
  Engine engine;
  std::vector<Script*> scripts;
  {
    BuildBatch batch(engine.world());
    for (int i = 0; i < kScripts; ++i) scripts.push_back(&engine.world().create("s").add<Spinner>());
  }
  for (auto _ : state) {
    for (Script* s : scripts) s->onFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kScripts);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace sniper
