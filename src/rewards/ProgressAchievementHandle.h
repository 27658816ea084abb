// Adds progress to achievements from game events. As a script it serves
// scene events bound by the scene's author (buttons, triggers); the static
// Report is the one line a game script calls where the event happens:
//   ProgressAchievementHandle::Report(engine(), achievementevents::kill);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "rewards/RewardsCatalog.h"

namespace sniper {

class ProgressAchievementHandle : public ScriptOf<ProgressAchievementHandle> {
 public:
  static constexpr std::string_view kClass = "ProgressAchievementHandle";
  static void describe(Operations<ProgressAchievementHandle>& ops) {
    ops("AddProgress", static_cast<void (ProgressAchievementHandle::*)(int)>(
                           &ProgressAchievementHandle::AddProgress));
    ops("AddProgressByHeader", static_cast<void (ProgressAchievementHandle::*)(const std::string&)>(
                                   &ProgressAchievementHandle::AddProgress));
    ops("ReportEvent", &ProgressAchievementHandle::ReportEvent);
  }

  std::uint8_t countProgress = 1;  // what one call adds

  void AddProgress(const AchievementDef& achievement);
  void AddProgress(const std::string& header);
  // Always adds exactly 1: it resets countProgress to 1 first.
  void AddProgress(int id);
  void ReportEvent(const std::string& event);

  // Adds `amount` to every achievement advanced by `event`; returns how many
  // achievements that is (0, with an error line, for an unknown event).
  static int Report(Engine& engine, std::string_view event, std::uint8_t amount = 1);
};

}  // namespace sniper
