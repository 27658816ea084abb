// Music on or off by the saved flag.
#include "settings/MusicPlayer.h"

#include "platform/core/Engine.h"
#include "settings/SettingManager.h"
#include "state/Keys.h"

#include <algorithm>
#include <string>

namespace sniper {

// Starts or stops the background track by the saved flag, at start and whenever ApplyMusicFlag is
// called, while onFrame moves only its volume, down in gameplay scenes and up elsewhere.
void MusicPlayer::ApplyMusicFlag(Engine& engine) {
  for (MusicPlayer* player : engine.world().findAll<MusicPlayer>()) player->apply();
}

void MusicPlayer::apply() {
  AudioSource* music = source.get();
  if (!music) return;
  if (SettingManager::GetMusicFlag(engine()) == 1) {
    music->mute = false;
    if (!music->isPlaying()) music->play();
  } else {
    music->mute = true;
    music->stop();
  }
}

void MusicPlayer::onStart() {
  // Captured before any fade lowers it, as this is the level the music returns to.
  if (AudioSource* music = source.get()) fullVolume_ = music->volume;
  apply();
}

void MusicPlayer::onFrame() {
  AudioSource* music = source.get();
  if (!music) return;
  const std::string& scene = world().activeSceneName();
  const bool mission = scene == scenes::gameplay || scene == scenes::Gameplay;
  const float target = mission ? 0.f : fullVolume_;
  // Scaled by the full volume, so a whole fade lasts 1.5 seconds at any level: 0.8 with a 0.03
  // second frame gives 0.016.
  const float step = static_cast<float>(engine().clock().realDelta / kFadeSeconds) * fullVolume_;
  if (music->volume < target) music->volume = std::min(target, music->volume + step);
  else if (music->volume > target) music->volume = std::max(target, music->volume - step);
}

}  // namespace sniper
