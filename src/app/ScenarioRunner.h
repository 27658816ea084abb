// Plays a plain-text scenario against the real scenes: one command per line,
// `#` starts a comment. The whole file is checked before anything runs: an
// unknown command or a malformed line exits 2 naming the line. The first
// failed check prints "line N: expected …, got …" and exits 1.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioCommands.h"

namespace sniper {

class Engine;

struct ScenarioLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
};

struct ParsedScenario {
  std::vector<ScenarioLine> lines;
  std::string error;  // non-empty: "line N: …"
};

ParsedScenario parseScenario(std::string_view text);

// Exit code: 0 all checks passed, 1 a check failed (or the run would step
// more than `frameBudget` frames), 2 malformed scenario.
int runScenario(Engine& engine, std::string_view text, std::ostream& out, std::ostream& err,
                long frameBudget = kMaxScenarioFrames);
int runScenarioFile(Engine& engine, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace sniper
