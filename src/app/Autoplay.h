// Autoplay: the whole campaign played headless by a bot, from the current
// save, through the real scenes: the main menu (first-start dialogs), the
// level selection, each mission, mission complete, the story scenes and
// back to the main menu. A lost mission is retried from the fail screen.
// One progress line per mission attempt and a summary; the same seed
// gives the same run (only the wall-clock seconds differ).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "state/Keys.h"

namespace sniper {

class Engine;

struct AutoplayOptions {
  int firstMission = 1;
  int lastMission = keys::missionCount;
  int maxRetries = 3;            // further attempts after a lost mission
  double frameTime = 1.0 / 60.0; // real seconds per frame
  // Step the kill camera's slow motion in longer frames (same game time per
  // frame as normal play); off plays every frame at frameTime.
  bool fastHolds = true;
  // Give up a run that spends this long (simulated) in one scene.
  double sceneTimeout = 900.0;
  // The mission bot's running commentary (cover, shots, offers), if wanted.
  std::ostream* trace = nullptr;
  // Runs before every frame the bot steps, after the bot's own input: a
  // seam for tests that want something to go wrong.
  std::function<void(Engine&)> beforeFrame;
};

struct AutoplayMission {
  int mission = 0;
  int attempt = 1;
  bool won = false;
  std::string lost;  // why, when not won
  int kills = 0, total = 0;
  int coins = 0;           // credited by the closing screen
  int secondsLeft = -1;    // on the countdown at the win
  bool finalShot = false;
  double realSeconds = 0.0, simSeconds = 0.0;
  int shots = 0, covers = 0, powers = 0, videos = 0, refills = 0, revives = 0;
};

struct AutoplayReport {
  std::vector<AutoplayMission> attempts;  // in play order, lost attempts included
  std::vector<int> stories;               // missions whose story scene was shown
  std::vector<int> missionsWon;           // missions won, in order
  int firstMission = 1, lastMission = keys::missionCount; // the missions asked for
  int coinsEarned = 0;                    // credited by the closing screens
  int balanceChange = 0;                  // balance after minus balance before (shop spending included)
  double realSeconds = 0.0, simSeconds = 0.0;
  std::uint64_t frames = 0;
  std::string stopped;  // why the run ended early, if it did
  int asked() const { return lastMission - firstMission + 1; }
  int wonAsked() const;  // missions asked for that were won
  // Every mission asked for was won and the run was not cut short.
  bool allWon() const;
};

class Autoplay {
 public:
  Autoplay(Engine& engine, AutoplayOptions options, std::ostream& out);
  // Plays from the scene that is active now (the main menu at start-up).
  AutoplayReport run();

 private:
  Engine& engine_;
  AutoplayOptions options_;
  std::ostream& out_;
};

// Formats one progress line and the summary, as run() prints them.
std::string formatAttempt(const AutoplayMission& m, int maxRetries);
std::string formatSummary(const AutoplayReport& report);

// 0 when every mission asked for was won, 1 otherwise.
int autoplayExitCode(const AutoplayReport& report);

// The command-line entry: plays, prints the lines and the summary, and
// returns autoplayExitCode.
int runAutoplay(Engine& engine, const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sniper
