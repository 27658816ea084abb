// Progress reports into the achievements component.
#include "rewards/ProgressAchievementHandle.h"

#include "platform/core/Engine.h"

namespace sniper {

// Passes progress from scene events and scripts to the engine's achievements component. The
// AddProgress overloads name one achievement, while ReportEvent goes through the static Report,
// which can advance several.
void ProgressAchievementHandle::AddProgress(const AchievementDef& achievement) {
  gameAchievements(engine()).addProgress(achievement, countProgress);
}

void ProgressAchievementHandle::AddProgress(const std::string& header) {
  gameAchievements(engine()).addProgress(header, countProgress);
}

void ProgressAchievementHandle::AddProgress(int id) {
  // The reset outlasts this call: with countProgress at 5, a later ReportEvent on the same handle
  // adds 1, not 5.
  countProgress = 1;
  gameAchievements(engine()).addProgress(id, countProgress);
}

void ProgressAchievementHandle::ReportEvent(const std::string& event) {
  Report(engine(), event, countProgress);
}

int ProgressAchievementHandle::Report(Engine& engine, std::string_view event, std::uint8_t amount) {
  const int advanced = gameAchievements(engine).report(event, amount);
  if (advanced == 0)
    engine.log().error("no achievement is advanced by the event '" + std::string(event) + "'");
  return advanced;
}

}  // namespace sniper
