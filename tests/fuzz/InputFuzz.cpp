// Fuzzers of the game's text inputs: mission tables mutated from the real
// one and played for a few seconds, and scenario files made of the real
// commands with good and bad arguments. Every trial runs in a child with a
// 10 s limit; a crash, a sanitizer report or a hang is counted.
#include "InputFuzz.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/ScenarioCommands.h"
#include "app/ScenarioRunner.h"
#include "content/MissionScene.h"
#include "platform/core/Engine.h"
#include "platform/services/Settings.h"
#include "platform/services/Store.h"
#include "state/Keys.h"

namespace sniper::fuzz {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Figures {
  int exited = 0, crashes = 0, hangs = 0;
  double longest = 0.0;
  void add(const Outcome& o) {
    longest = std::max(longest, o.seconds);
    if (o.kind == Outcome::Crashed) ++crashes;
    else if (o.kind == Outcome::Hung) ++hangs;
    else ++exited;
  }
  void print(std::ostream& out, const std::string& what, int trials) const {
    out << what << ": " << trials << " trials, " << crashes << " crashes, " << hangs
        << " hangs past 10 s, longest " << longest << " s\n";
  }
};

// A value a careless edit or a damaged file could leave in a table.
json oddValue(Dice& dice) {
  switch (dice.below(12)) {
    case 0: return 1e30;
    case 1: return -1e30;
    case 2: return 0;
    case 3: return -1;
    case 4: return 1e308;
    case 5: return std::int64_t{9'000'000'000'000'000'000};
    case 6: return "text";
    case 7: return nullptr;
    case 8: return json::array();
    case 9: return json::object();
    case 10: return json::array({1, 2});
    default: return static_cast<double>(dice.below(200)) - 50.0;
  }
}

// One random change somewhere in the tree: a value replaced, an entry
// removed or doubled.
void mutate(json& node, Dice& dice, int depth = 0) {
  const bool container = (node.is_object() || node.is_array()) && !node.empty();
  if (!container || (depth > 0 && dice.below(4) == 0)) {
    node = oddValue(dice);
    return;
  }
  const std::size_t i = dice.below(node.size());
  auto it = node.begin();
  std::advance(it, static_cast<long>(i));
  switch (dice.below(8)) {
    case 0:
      node.erase(it);
      return;
    case 1:
      if (node.is_array()) {
        node.push_back(*it);
        return;
      }
      [[fallthrough]];
    default:
      mutate(*it, dice, depth + 1);
  }
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int missionTables(Dice& dice, int trials, std::ostream& out) {
  const json table = json::parse(readAll(missionTablePath()));
  Figures figures;
  for (int t = 0; t < trials; ++t) {
    json fuzzed = table;
    // Mostly the missions, where the fields are; sometimes the rest.
    json& target = dice.below(4) ? fuzzed["missions"] : fuzzed;
    const int changes = 1 + static_cast<int>(dice.below(6));
    for (int c = 0; c < changes; ++c) mutate(target, dice);
    std::string text = fuzzed.dump();
    if (dice.below(20) == 0) text.resize(dice.below(text.size()));  // cut short
    const int level = 1 + static_cast<int>(dice.below(keys::levelCount));
    TempFolder dir("missions");
    // The rest of the game's data as it is; only the table is fuzzed.
    for (const auto& e : fs::directory_iterator(missionTablePath().parent_path()))
      if (e.path().filename() != "missions.json") fs::copy(e.path(), dir.path() / e.path().filename());
    std::ofstream(dir.path() / "missions.json") << text;
    const std::string dataDir = dir.path().string();
    figures.add(isolated(
        [&] {
          ::setenv("SNIPER_DATA_DIR", dataDir.c_str(), 1);
          Engine engine;
          engine.log().setEchoErrors(false);
          engine.store().setInt(std::string(keys::levelvalue1), level);
          engine.world().loadSceneNow("gameplay");
          for (int f = 0; f < 600; ++f) engine.step();  // ten seconds of play
          return 0;
        },
        10.0));
  }
  figures.print(out, "fuzzed mission tables (10 s of play each)", trials);
  return figures.crashes + figures.hangs == 0 ? 0 : 1;
}

namespace {

// Words scenario arguments are made of: good ones and every kind of bad one.
const char* const kWords[] = {
    "0", "1", "2", "3", "-1", "1.5", "1e300", "-1e300", "nan", "inf", "2147483648", "99999999999",
    "abc", "\"\"", "\"a b\"", "true", "false", "int", "float", "string", "mainmenu", "gameplay",
    "winscene", "failscene", "storyscene", "gunselection", "nosuchscene", "levelvalue",
    "coinsvalue", "username", "Canvas", "Canvas/Pause", "Canvas/Controls/Fire", "Fire", "shoot",
    "Reload", "Zoom", "OnStartClick", "Oncontinueclick", "OnPauseClick", "OnResumeClick",
    "Onlevelclick", "OnNext", "OnPlayclick", "Joystick Move X", "Mouse X", "0.5", "#", "\\",
    "\t", "60", "0.25"};

std::string randomLine(Dice& dice, const std::vector<std::string>& commands) {
  std::string line = commands[dice.below(commands.size())];
  const std::size_t words = dice.below(4);
  for (std::size_t w = 0; w < words; ++w) line += std::string(" ") + dice.pick(kWords);
  if (dice.below(30) == 0) line = dice.pick(kWords);  // not a command at all
  if (dice.below(40) == 0) line += " \"unterminated";
  return line;
}

}  // namespace

int scenarioFiles(Dice& dice, int trials, const fs::path& examples, std::ostream& out) {
  std::vector<std::string> commands = ScenarioCommands::names();
  // Lines of the project's own scenarios, as material to splice.
  std::vector<std::string> realLines;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(examples, ec)) {
    if (e.path().extension() != ".scn") continue;  // the folder holds scripts too
    std::istringstream in(readAll(e.path()));
    // The checks are left out: the first one that fails ends the file, and
    // what is fuzzed here is what the other commands do to the game.
    for (std::string l; std::getline(in, l);)
      if (!l.empty() && l[0] != '#' && l.rfind("expect-", 0) != 0) realLines.push_back(l);
  }
  Figures figures;
  int passed = 0, failed = 0, malformed = 0;
  for (int t = 0; t < trials; ++t) {
    // Half the files are the project's own lines (without their checks)
    // with their values changed (they mostly parse, so they run); half are
    // made up (they mostly stop at the check before running).
    std::string text;
    const bool spliced = !realLines.empty() && dice.below(2);
    const std::size_t lines = 1 + dice.below(25);
    // In a spliced file one word of one line, at most, is changed.
    const std::size_t changed = dice.below(lines * 2);
    for (std::size_t l = 0; l < lines; ++l) {
      if (spliced) {
        std::istringstream words(realLines[dice.below(realLines.size())]);
        std::string line, word;
        std::size_t w = 0, pickWord = dice.below(4);
        while (words >> word) {
          if (l == changed && w++ == pickWord) word = dice.pick(kWords);
          line += (line.empty() ? "" : " ") + word;
        }
        text += line;
      } else {
        text += randomLine(dice, commands);
      }
      text += dice.below(50) ? "\n" : "\r\n";
    }
    Outcome o = isolated(
        [&] {
          Engine engine;
          engine.log().setEchoErrors(false);
          engine.world().loadSceneNow("mainmenu");
          std::ostringstream sink;
          return runScenario(engine, text, sink, sink);
        },
        10.0);
    figures.add(o);
    if (o.kind == Outcome::Exited) {
      passed += o.code == 0;
      failed += o.code == 1;
      malformed += o.code == 2;
    }
  }
  figures.print(out, "fuzzed scenario files", trials);
  out << "  of which " << passed << " passed, " << failed << " failed a check, " << malformed
      << " were refused before running\n";
  return figures.crashes + figures.hangs == 0 ? 0 : 1;
}

}  // namespace sniper::fuzz
