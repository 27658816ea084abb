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
  int windowWidth = 1280;  // --window WxH
  int windowHeight = 720;
  bool fullscreen = false;
  std::uint64_t seed = 1;
  int firstMission = 1;
  int lastMission = keys::missionCount;
  std::vector<std::string> saveArgs;  // words after `save`
  bool saveCommand = false;
  bool help = false;
};

// Fixed frame times a run accepts, in seconds.
inline constexpr double kMinFrameTime = 1e-4;
inline constexpr double kMaxFrameTime = 1.0;

// Parses argv; on a malformed line returns nothing and sets `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
// The files named on the command line, checked before anything runs: a
// folder given as a file, or a scenario or settings file that is not there.
std::optional<std::string> commandLinePathError(const CommandLine& cl);
const char* usageText();

}  // namespace sniper
