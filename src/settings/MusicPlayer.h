// The background music: a looping track on the emitter beside it, played
// while the music flag is 1 and muted and stopped while it is 0. It sits on
// the keep-alive object, so one track runs on across scene loads; the
// settings panel's music switch applies the flag to every player at once.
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

  void onStart() override { apply(); }
};

}  // namespace sniper
