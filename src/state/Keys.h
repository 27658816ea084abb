// Names of every saved key and every scene of the game, in one place.
// The strings are the game's own and are written exactly as the saves and the
// scene registry know them (odd spellings such as "AchivementClaimed" and the
// two mission names "gameplay" / "Gameplay" included). Read keys through
// SavedState, which carries each reader's default.
#pragma once

#include <string>
#include <string_view>

namespace sniper::keys {

// Progress and economy.
inline constexpr std::string_view levelvalue = "levelvalue";    // highest unlocked level, 1-based
inline constexpr std::string_view levelvalue1 = "levelvalue1";  // level being played, 1-based
inline constexpr std::string_view coinsvalue = "coinsvalue";
inline constexpr std::string_view collectedcoins = "collectedcoins";  // coins of the current mission
inline constexpr std::string_view charactervalue = "charactervalue";  // equipped character, 0-based
inline constexpr std::string_view gunvalue = "gunvalue";              // equipped rifle, 0-based
inline constexpr std::string_view dialogvalue = "dialogvalue";  // mission-complete showings since rate-us
inline constexpr std::string_view username = "username";
inline constexpr std::string_view privacyvalue = "privacyvalue";
// How the mission just played ended, for the mission-complete and
// mission-failed screens: kills, the seconds left on the clock, the final
// shot's distance in whole metres (0 without one), and why it failed
// ("time", "killed", or empty after a win).
inline constexpr std::string_view resultkills = "resultkills";
inline constexpr std::string_view resulttimeleft = "resulttimeleft";
inline constexpr std::string_view resultshotdistance = "resultshotdistance";
inline constexpr std::string_view resultfailreason = "resultfailreason";

// How many missions, characters and rifles the game has: the one place
// these counts are set.
inline constexpr int missionCount = 30;
inline constexpr int characterCount = 8;
inline constexpr int gunCount = 5;

// What the values may be: missions 1..levelCount are played, and winning
// the last one unlocks one past it; the rate-us counter shows the dialog on
// reaching dialogvalueMax + 1 and starts again at 0.
inline constexpr int levelCount = missionCount;
inline constexpr int highestUnlock = levelCount + 1;
inline constexpr int dialogvalueMax = 3;
inline constexpr int qualityLevels = 3;
// A look sensitivity is a positive factor; past these the look stops or
// spins.
inline constexpr float sensitivityMin = 0.05f;
inline constexpr float sensitivityMax = 10.f;

// Owned flag of character n, n = 1..characterCount ("character1" is shop item 0).
inline std::string character(int n) { return "character" + std::to_string(n); }
// Owned flag of rifle n, n = 1..gunCount ("gun1" is shop item 0).
inline std::string gun(int n) { return "gun" + std::to_string(n); }

// Scope magnification the player last chose with rifle n, n = 1..gunCount
// ("scopezoom1" is shop item 0); absent until he first changes it.
inline std::string scopezoom(int n) { return "scopezoom" + std::to_string(n); }

inline constexpr std::string_view achievementClaimedPrefix = "AchivementClaimed";
// Reward-paid flag of an achievement: the prefix followed directly by the id.
inline std::string achievementClaimed(int id) {
  return std::string(achievementClaimedPrefix) + std::to_string(id);
}

// Milestone-reached flag of a milestone level (5, 10, 15, 20, 30): 1 once
// its bonus has been paid, so each is paid once per save.
inline std::string milestoneReached(int level) {
  return "MilestoneReached" + std::to_string(level);
}

// Settings, owned by the settings panel.
inline constexpr std::string_view VolumeValue = "VolumeValue";
inline constexpr std::string_view MusicFlag = "MusicFlag";
inline constexpr std::string_view SoundFlag = "SoundFlag";
inline constexpr std::string_view VibrationFlag = "VibrationFlag";
inline constexpr std::string_view SensitivityValue = "SensitivityValue";
inline constexpr std::string_view QualityLevelValue = "QualityLevelValue";
// How the player set the controls and the text (owned by the controls panel).
inline constexpr std::string_view LeftHandedFlag = "LeftHandedFlag";
inline constexpr std::string_view ControlSizeValue = "ControlSizeValue";
inline constexpr std::string_view ControlPositions = "ControlPositions";
inline constexpr std::string_view ScopedSensitivityValue = "ScopedSensitivityValue";
inline constexpr std::string_view InvertLookFlag = "InvertLookFlag";
inline constexpr std::string_view TextSizeValue = "TextSizeValue";
inline constexpr std::string_view HighContrastReticleFlag = "HighContrastReticleFlag";
// How the final shot's kill camera plays: 0 full film, 1 short, 2 skipped.
inline constexpr std::string_view KillCameraValue = "KillCameraValue";

}  // namespace sniper::keys

namespace sniper::scenes {

inline constexpr std::string_view mainmenu = "mainmenu";
inline constexpr std::string_view gameplay = "gameplay";
// The mission scene again, under the name the level selection's OnNext loads.
inline constexpr std::string_view Gameplay = "Gameplay";
inline constexpr std::string_view winscene = "winscene";
inline constexpr std::string_view failscene = "failscene";
inline constexpr std::string_view storyscene = "storyscene";
inline constexpr std::string_view gunselection = "gunselection";
inline constexpr std::string_view characterselection = "characterselection";
inline constexpr std::string_view Game = "Game";

}  // namespace sniper::scenes
