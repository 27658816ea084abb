// Achievement and timed-reward content. Targets climb so that the first of
// each kind comes in the first session and the last needs the whole
// campaign; rewards grow with the effort.
#include "rewards/RewardsCatalog.h"

#include "platform/core/Engine.h"

namespace sniper {

// Builds the achievement and timed-reward tables and puts them into the engine's components when
// those are found empty. Callers that go through gameAchievements or gameRewards need no set-up
// step, because the accessor fetches the service, checks for a list and fills it from the matching
// builder. The event name ties a row to the game, and rows may share one: kill stands behind the
// targets 1, 25 and 100.
std::vector<AchievementDef> achievementList() {
  namespace ev = achievementevents;
  // Keeps the fields of a row in one fixed order. Target and reward are neighbours of the same
  // type, so swapping them would still compile.
  auto a = [](std::string header, std::string description, std::string icon, std::int32_t target,
              std::int32_t reward, std::string_view event) {
    AchievementDef d;
    d.header = std::move(header);
    d.description = std::move(description);
    d.icon = std::move(icon);
    d.target = target;
    d.reward = reward;
    d.event = std::string(event);
    return d;
  };
  return {
      a("FIRST BLOOD", "Take down your first enemy", "ach_kill", 1, 100, ev::kill),
      a("MARKSMAN", "Take down 25 enemies", "ach_kill", 25, 300, ev::kill),
      a("SNIPER ELITE", "Take down 100 enemies", "ach_kill", 100, 1000, ev::kill),
      a("FIRST VICTORY", "Win a mission", "ach_mission", 1, 150, ev::missionwon),
      a("VETERAN", "Win 10 missions", "ach_mission", 10, 600, ev::missionwon),
      a("CAMPAIGN HERO", "Win 30 missions", "ach_mission", 30, 2000, ev::missionwon),
      a("BULLET CAM", "Finish a mission with the final shot", "ach_finalshot", 1, 100,
        ev::finalshot),
      a("DEADEYE", "Land 15 final shots", "ach_finalshot", 15, 700, ev::finalshot),
      a("FIRST PURCHASE", "Buy a rifle or a character", "ach_shop", 1, 200, ev::purchase),
      a("ARSENAL", "Buy 5 rifles or characters", "ach_shop", 5, 1000, ev::purchase),
      a("REGULAR", "Collect 5 daily rewards", "ach_daily", 5, 300, ev::dailyclaim),
      a("FULL WEEK", "Reach day 7 of the daily rewards", "ach_streak", 1, 700, ev::weekstreak),
      a("PATIENCE PAYS", "Collect 10 timed rewards", "ach_timed", 10, 400, ev::timedclaim),
  };
}

std::vector<TimedReward> timedRewardList() {
  // The products spell out the waits: 1800, 7200 and 28800.
  return {
      {"SUPPLY CRATE", 30 * 60, 50},
      {"AMMO CACHE", 2 * 3600, 150},
      {"WAR CHEST", 8 * 3600, 500},
  };
}

Achievements& gameAchievements(Engine& engine) {
  auto& achievements = engine.service<Achievements>();
  // Emptiness is the only sign that nothing is installed yet, so a list already present stays and
  // is not rebuilt.
  if (achievements.empty()) achievements.setList(achievementList());
  return achievements;
}

DailyRewards& gameRewards(Engine& engine) {
  auto& rewards = engine.service<DailyRewards>();
  if (rewards.timedRewards().empty()) rewards.setTimedRewards(timedRewardList());
  return rewards;
}

}  // namespace sniper
