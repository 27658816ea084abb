// The mission's report: taken at the final shot, written at the win or the
// failure.
#include "level/MissionReport.h"

#include <cmath>

#include "level/GamePlay.h"
#include "level/autoshot.h"
#include "level/leveltimer.h"
#include "platform/core/Engine.h"
#include "state/SavedState.h"

namespace sniper {

namespace {
// A panel that is itself active under a hidden parent counts as not shown, and so does an unset
// reference.
bool shown(const ObjRef& o) {
  const GameObject* g = o.get();
  return g && g->activeInHierarchy();
}
}  // namespace

// Two minutes and five seconds give 125. A clock past zero or a missing timer gives 0.
int MissionReport::secondsLeft() const {
  const leveltimer* t = timer.get();
  return t ? std::max(0, t->Minutes * 60 + t->Seconds) : 0;
}

void MissionReport::write(int kills, int seconds, int metres, const char* failReason) {
  SavedState(engine().store()).setMissionResult({kills, seconds, metres, failReason});
}

void MissionReport::onFrame() {
  GamePlay* g = level.get();
  if (!g) return;
  const autoshot* s = shot.get();
  // Latched on the first frame of the kill camera, so the clock and distance are those of the
  // shot, not of the film's end. Without a target the distance stays 0.
  if (!shotTaken_ && s && s->killCameraRunning()) {
    shotTaken_ = true;
    shotSeconds_ = secondsLeft();
    const GameObject* part = s->Enemy.get();
    if (part) shotMetres_ = static_cast<int>(std::lround(distance(part->position(), s->object().position())));
  }
  const int level = g->currentLevel();
  // Levels count from 1 and the totals from 0, so this check must pass before the index level - 1
  // is used.
  const bool hasTotal = level >= 1 && static_cast<std::size_t>(level) <= g->totalenimiesvalue.size();
  if (!won_ && hasTotal && g->killenimiesvalue == g->totalenimiesvalue[static_cast<std::size_t>(level - 1)]) {
    won_ = true;
    write(g->killenimiesvalue, shotTaken_ ? shotSeconds_ : secondsLeft(), shotTaken_ ? shotMetres_ : 0, "");
    return;
  }
  // Once the win is written, a panel that appears later cannot replace it with a failure.
  if (won_) return;
  const bool timeUp = shown(timeUpPanel), failed = shown(failedPanel);
  // Writes only on the frame a panel appears, by comparing with the previous frame. If both appear
  // together, the killed report is written last.
  if (timeUp && !timeUpSeen_) write(g->killenimiesvalue, 0, 0, kTimeUp);
  if (failed && !failedSeen_) write(g->killenimiesvalue, secondsLeft(), 0, kKilled);
  timeUpSeen_ = timeUp;
  failedSeen_ = failed;
}

}  // namespace sniper
