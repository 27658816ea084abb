// sniper_fuzz: the robustness campaigns, kept with the tests. CTest runs a
// short version of each; the full figures come from larger counts:
//   sniper_fuzz all --trials 1000 --seed 7
//   sniper_fuzz byte-flips --trials 300
// Exit 0 when every campaign came out clean.
#include <cstdlib>
#include <iostream>
#include <string>

#include "InputFuzz.h"
#include "StoreFuzz.h"
#include "app/ScenarioCommands.h"
#include "content/SceneCatalog.h"

// Runs the campaign named by the first argument, or each in turn for "all", and adds up their
// 0-or-1 results. One Dice passes from campaign to campaign, so what a later one draws depends on
// the earlier ones: repeating its trials takes the same selection and counts as well as the seed.
// Bad usage returns 2 before any campaign starts.
int main(int argc, char** argv) {
  using namespace sniper::fuzz;
  std::string what = argc > 1 ? argv[1] : "";
  int trials = 20;
  std::uint64_t seed = 1;
  std::string examples = std::string(SNIPER_SOURCE_DIR) + "/tests/scenarios";
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--trials") trials = std::atoi(argv[i + 1]);
    else if (opt == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (opt == "--scenarios") examples = argv[i + 1];
    else {
      std::cerr << "unknown option " << opt << "\n";
      return 2;
    }
  }
  const bool all = what == "all";
  if (!all && what != "save-set-kill" && what != "autoplay-kill" && what != "byte-flips" &&
      what != "header-sweep" && what != "missions" && what != "scenarios") {
    std::cerr << "usage: sniper_fuzz all|save-set-kill|autoplay-kill|byte-flips|header-sweep|"
                 "missions|scenarios [--trials N] [--seed S] [--scenarios DIR]\n";
    return 2;
  }
  // Registered once, before any campaign forks, so that the child processes inherit the scenes and
  // commands.
  sniper::registerScenes();
  sniper::registerScenarioCommands();
  Dice dice(seed);
  int bad = 0;
  if (all || what == "save-set-kill") bad += killDuringSaveSet(dice, trials, std::cout);
  // A third of the count, but at least one: 20 trials give 6, and 2 give 1 instead of 0.
  if (all || what == "autoplay-kill") bad += killDuringAutoplay(dice, std::max(1, trials / 3), std::cout);
  if (all || what == "byte-flips") bad += byteFlips(dice, trials, std::cout);
  if (all || what == "header-sweep") bad += headerSweep(std::cout);
  if (all || what == "missions") bad += missionTables(dice, trials, std::cout);
  if (all || what == "scenarios") bad += scenarioFiles(dice, trials, examples, std::cout);
  return bad == 0 ? 0 : 1;
}
