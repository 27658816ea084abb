// The game's command line: options for headless and windowed runs,
// scenarios, screenshots, autoplay and the `save` subcommand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/Keys.h"

namespace sniper {

struct CommandLine {
  bool headless = false;
  bool freshSave = false;
  bool verbose = false;
  bool autoplay = false;
  std::optional<std::string> scenario;
  std::optional<std::string> screenshot;
  std::optional<std::string> savePath;
  std::optional<std::string> settingsPath;
  std::optional<double> frameTime;
  std::uint64_t seed = 1;
  int firstMission = 1;
  int lastMission = keys::missionCount;
  std::vector<std::string> saveArgs;  // words after `save`
  bool saveCommand = false;
  bool help = false;
};

// Parses argv; on a malformed line returns nothing and sets `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* usageText();

}  // namespace sniper
