// Music on or off by the saved flag.
#include "settings/MusicPlayer.h"

#include "platform/core/Engine.h"
#include "settings/SettingManager.h"

namespace sniper {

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

}  // namespace sniper
