// The background music: a looping track on the emitter beside it, played
// while the music flag is 1 and muted and stopped while it is 0. It sits on
// the keep-alive object, so one track runs on across scene loads; the
// settings panel's music switch applies the flag to every player at once.
// In a mission the music fades out (the mission has its own sounds to hear
// by) and it fades back in when the menus return.
#pragma once

#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace sniper {

class MusicPlayer : public ScriptOf<MusicPlayer> {
 public:
  static constexpr std::string_view kClass = "MusicPlayer";

  Ref<AudioSource> source;

  // Applies the saved music flag to every active music player.
  static void ApplyMusicFlag(Engine& engine);
  void apply();

  // Seconds of real time the music takes to fade out as a mission starts,
  // and back in when a menu returns.
  static constexpr double kFadeSeconds = 1.5;

  void onStart() override;
  void onFrame() override;

 private:
  float fullVolume_ = 1.f;
};

}  // namespace sniper
