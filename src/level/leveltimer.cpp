// Mission countdown: time table, tick chain and display rule.
#include "level/leveltimer.h"

#include "level/GamePlay.h"
#include "level/LevelRules.h"
#include "platform/core/Engine.h"
#include "state/SavedState.h"
#include "state/Keys.h"

namespace sniper {

namespace {
// Minutes and seconds per level, 1..30.
constexpr leveltimer::MissionTime kTimes[keys::missionCount] = {
    {0, 30}, {0, 40}, {1, 0}, {1, 0}, {1, 0}, {2, 0},  {2, 0}, {2, 40}, {3, 0}, {3, 0},
    {1, 0},  {1, 30}, {1, 50}, {1, 0}, {3, 0}, {1, 30}, {2, 0}, {3, 0},  {2, 30}, {2, 0},
    {1, 0},  {2, 0},  {2, 30}, {2, 30}, {3, 0}, {3, 0}, {3, 0}, {3, 0},  {2, 0}, {3, 0},
};
}  // namespace

leveltimer::MissionTime leveltimer::missionTime(int level) {
  if (level < 1 || level > keys::missionCount) return {0, 0};
  return kTimes[level - 1];
}

std::string leveltimer::displayText(std::int32_t minutes, std::int32_t seconds) {
  return std::to_string(minutes) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
}

void leveltimer::startSteps() {
  time = object().get<Text>();
  // The timer plays the same mission as the level controller: a saved level
  // outside 1..30 (31 after the last mission) is played as the nearest one,
  // so it always gets a time and never reaches a negative minute count.
  levelselectiontimer = missionLevel(SavedState(engine().store()).levelvalue1ForMission());
  world().setTimeScale(1.0);
  if (i == 0 && levelselectiontimer >= 1 && levelselectiontimer <= keys::missionCount) {
    // A table entry sets only the parts it names: 0:30 leaves the minutes,
    // 1:00 leaves the seconds.
    MissionTime t = missionTime(levelselectiontimer);
    if (t.minutes != 0) Minutes = t.minutes;
    if (t.seconds != 0) Seconds = t.seconds;
    i = 1;
  }
  startRoutine(Wait());
}

Routine leveltimer::Wait() {
  co_await waitSeconds(1.0);
  CountDown();
}

void leveltimer::CountDown() {
  // A won mission is over: the countdown stops where it stands, so a win in
  // the last second can never run into the time-up panel (which would stop
  // time before the mission-complete scene is loaded). The chain itself
  // goes on, so each second still sets the time scale back to 1 as before
  // (the final shot's slow motion ends no later than it used to).
  if (const GamePlay* g = world().findFirst<GamePlay>(); g && g->winHandled()) {
    startSteps();
    return;
  }
  if (Seconds <= 0) {
    Minutes -= 1;
    Seconds = 60;
  }
  if (Minutes >= 0) {
    Seconds -= 1;
    if (Minutes != 0) {
      startSteps();
      return;
    }
  }
  if (Seconds <= 3 && tiktikflag) {
    if (AudioSource* s = source.get()) s->playOneShot(tiktiksound);
    tiktikflag = false;
  }
  if (Seconds > 0) {
    startSteps();
    return;
  }
  if (GameObject* panel = watchvideoui.get()) panel->setActive(true);
  world().setTimeScale(0.0);
  Minutes = 0;
  Seconds = 0;
}

void leveltimer::Revivetime() {
  world().setTimeScale(1.0);
  Minutes = 1;
  startRoutine(Wait());
  if (GameObject* panel = watchvideoui.get()) panel->setActive(false);
}

void leveltimer::onFrame() {
  if (Text* t = time.get()) t->text = displayText(Minutes, Seconds);
}

}  // namespace sniper
