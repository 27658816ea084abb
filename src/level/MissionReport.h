// MissionReport: writes down how the mission ended, for the screens that
// follow it. At the final shot (or the win, when the last enemy fell
// otherwise) it saves the kills, the seconds left on the clock and the
// final shot's distance; when the time-up or the mission-failed panel comes
// up it saves why the mission failed. A skipped kill camera leaves the
// same report as a watched one: it is taken at the shot.
#pragma once

#include "platform/core/Component.h"

namespace sniper {

class GamePlay;
class autoshot;
class leveltimer;

class MissionReport : public ScriptOf<MissionReport> {
 public:
  static constexpr std::string_view kClass = "MissionReport";
  static constexpr const char* kTimeUp = "time";
  static constexpr const char* kKilled = "killed";

  // Author-set.
  Ref<GamePlay> level;
  Ref<leveltimer> timer;
  Ref<autoshot> shot;
  ObjRef timeUpPanel;  // shown when the clock runs out
  ObjRef failedPanel;  // shown when the player is down

  void onFrame() override;

 private:
  int secondsLeft() const;
  void write(int kills, int seconds, int metres, const char* failReason);

  bool shotTaken_ = false;
  int shotSeconds_ = 0;
  int shotMetres_ = 0;
  bool won_ = false;
  bool timeUpSeen_ = false;
  bool failedSeen_ = false;
};

}  // namespace sniper
