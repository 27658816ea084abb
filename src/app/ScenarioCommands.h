// The scenario runner's command table. Each command is a name, an argument
// count range and a function; checks return an error text ("expected …, got
// …") when they fail. Each file under src/app/commands adds what a player
// does there (touch input, aiming, pointer clicks) beside its own code, in a
// register…Commands() function that registerScenarioCommands() calls.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sniper {

class Engine;

struct ScenarioContext {
  Engine& engine;
  double frameTime;            // real seconds per frame
  std::uint64_t logMark = 0;   // start of "logged since the previous check"
  std::uint64_t soundMark = 0; // start of "played since the previous check"
  int line = 0;
  // Steps one frame; commands use this instead of Engine::step so the
  // runner can stop a run that asked to quit.
  std::function<void()> frame;
  // Where a command reports what it measured (time-frames); none in the bot.
  std::ostream* out = nullptr;
};

// A failed check's message, or nothing when the command succeeded.
using ScenarioResult = std::optional<std::string>;
using ScenarioFn = std::function<ScenarioResult(ScenarioContext&, const std::vector<std::string>&)>;

// Checks a line's arguments before anything runs: an error text, or nothing.
using ScenarioCheck = std::function<std::optional<std::string>(const std::vector<std::string>&)>;

// The usage names the arguments and, through them, what each must be: N
// (0..kMaxScenarioFrames), COUNT and CODE are integers of 0 or more; S and
// MAX_SECONDS are durations (0..kMaxScenarioSeconds); HEALTH is a number of
// 0 or more, DELTA and SCALE finite numbers; a|b|c is one of those words.
// The parser checks these on every line, and `check`, when set, for what the
// usage cannot say, so a bad value stops the file before anything runs.
struct ScenarioCommand {
  std::string name;
  int minArgs = 0;
  int maxArgs = 0;  // -1: any number (the rest of the line is one text)
  std::string usage;
  ScenarioFn run;
  ScenarioCheck check = {};
};

// Bounds that keep every scenario finite: a scenario steps at most
// kMaxScenarioFrames frames in all, and a duration (S, MAX_SECONDS) is at
// most kMaxScenarioSeconds.
inline constexpr long kMaxScenarioFrames = 10'000'000;
inline constexpr double kMaxScenarioSeconds = 1e6;

// Whole-text numbers for scenario arguments: an integer, or a finite
// number; nothing when the text is anything else.
std::optional<long> scenarioInteger(const std::string& text);
std::optional<double> scenarioNumber(const std::string& text);

class ScenarioCommands {
 public:
  static void add(ScenarioCommand command);
  static const ScenarioCommand* find(std::string_view name);
  static std::vector<std::string> names();
};

// Adds every scenario command; the program and the test runner call it once
// before the first scenario runs. Adding a name again replaces it.
void registerScenarioCommands();

// The commands of each file, called by registerScenarioCommands().
void registerRunnerCommands();
void registerAimCommands();
void registerCheatCommands();
void registerPointerCommands();
void registerSceneRequestCommands();
void registerTouchCommands();

}  // namespace sniper
