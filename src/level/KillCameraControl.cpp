// The kill camera's screen, SKIP prompt and setting.
#include "level/KillCameraControl.h"

#include "level/autoshot.h"
#include "platform/ui/CinematicView.h"
#include "platform/core/Engine.h"
#include "settings/SettingManager.h"

namespace sniper {

void KillCameraControl::onStart() {
  mode_ = SettingManager::GetKillCameraValue(engine());
  if (GameObject* o = overlay.get()) o->setActive(false);
}

// filmShown_ holds what the cinematic view was last told, so begin and end each run once per
// change of the kill camera's state, not every frame.
void KillCameraControl::onFrame() {
  autoshot* s = shot.get();
  if (!s) return;
  CinematicView& film = engine().service<CinematicView>();
  const bool running = s->killCameraRunning();
  if (running && !filmShown_) {
    filmShown_ = true;
    film.begin(overlay);
    if (AudioSource* v = voice.get()) v->playOneShot(shotSound);
    if (mode_ == SettingManager::kKillCameraSkip) s->skipkillcamera();
  } else if (!running && filmShown_) {
    filmShown_ = false;
    film.end();
  }
  // The first frame that sees the kill only notes the time; a negative killSeenAt_ means not seen
  // yet. Seen at 12.0, the film is skipped on the first frame at or after 13.0. Real time is used
  // because slow motion would stretch a game-time wait.
  if (running && mode_ == SettingManager::kKillCameraShort && !s->killCameraSkipped() &&
      s->finalKillDone()) {
    const double now = engine().clock().realTime;
    if (killSeenAt_ < 0.0) killSeenAt_ = now;
    else if (now - killSeenAt_ >= kShortSlowMotionSeconds) s->skipkillcamera();
  }
  if (GameObject* o = overlay.get()) {
    // Asked again instead of reusing `running`, since a skip made above may have changed the
    // answer within this frame.
    const bool prompt = s->killCameraRunning() && !s->killCameraSkipped();
    if (o->activeSelf() != prompt) o->setActive(prompt);
  }
}

void KillCameraControl::onDisable() {
  if (!filmShown_) return;
  filmShown_ = false;
  engine().service<CinematicView>().end();
}

}  // namespace sniper
