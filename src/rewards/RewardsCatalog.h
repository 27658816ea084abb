// The game's own reward content: the achievement list with the game events
// that advance it, the timed rewards with their waits and prizes, and the
// accessors that hand out the platform components with that content
// installed (so a mission scene that reports a kill finds the list even
// when no menu was built in this run).
#pragma once

#include <string_view>
#include <vector>

#include "platform/components/achievements/Achievements.h"
#include "platform/components/rewards/DailyRewards.h"

namespace sniper {

class Engine;

// Game events that advance achievements; report them with
// ProgressAchievementHandle::Report(engine, achievementevents::kill).
namespace achievementevents {
inline constexpr std::string_view kill = "kill";              // an enemy died
inline constexpr std::string_view missionwon = "missionwon";  // a mission was won
inline constexpr std::string_view finalshot = "finalshot";    // the final shot's kill camera ran
inline constexpr std::string_view purchase = "purchase";  // a rifle or character bought with coins
inline constexpr std::string_view dailyclaim = "dailyclaim";  // a daily reward was paid
inline constexpr std::string_view weekstreak = "weekstreak";  // day 7 of the daily streak was paid
inline constexpr std::string_view timedclaim = "timedclaim";  // a timed reward was paid
}  // namespace achievementevents

std::vector<AchievementDef> achievementList();
std::vector<TimedReward> timedRewardList();

// The engine's components, with the lists above installed on first use.
Achievements& gameAchievements(Engine& engine);
DailyRewards& gameRewards(Engine& engine);

}  // namespace sniper
