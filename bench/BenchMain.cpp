// The benchmarks' main: registers the game's scenes and scenario commands
// as the program does, then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "app/ScenarioCommands.h"
#include "content/SceneCatalog.h"

int main(int argc, char** argv) {
  sniper::registerScenes();
  sniper::registerScenarioCommands();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
