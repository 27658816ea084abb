// The whole campaign played by the autoplay bot from a fresh save, headless,
// as `sniper --headless --autoplay --fresh-save` plays it: main menu, level
// selection, all 30 missions, the shop, the closing screens and both story
// scenes. Goal: under 20 s of wall time. The second case steps every frame
// at 1/60 s, the kill camera's slow motion included, to show what the long
// frames through it save. Counters: missions won, attempts, frames, and the
// simulated seconds a player would have spent.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/Autoplay.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"

namespace sniper {
namespace {

void BM_AutoplayCampaign(benchmark::State& state) {
  AutoplayReport report;
  for (auto _ : state) {
    EngineOptions o;
    o.settingsPath = Settings::dataDir() / "settings.ini";
    Engine engine(o);  // in-memory save: a fresh installation
    engine.world().loadSceneNow(scenes::mainmenu);
    AutoplayOptions options;
    options.fastHolds = state.range(0) != 0;
    std::ostringstream out;
    report = Autoplay(engine, options, out).run();
  }
  if (!report.allWon()) state.SkipWithError("the campaign was not won");
  state.counters["won"] = report.wonAsked();
  state.counters["attempts"] = static_cast<double>(report.attempts.size());
  state.counters["frames"] = static_cast<double>(report.frames);
  state.counters["sim_s"] = report.simSeconds;
}
BENCHMARK(BM_AutoplayCampaign)
    ->ArgName("long_hold_frames")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace sniper
