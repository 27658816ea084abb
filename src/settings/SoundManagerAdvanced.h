// The interface sound manager: one emitter for clicks and claim sounds,
// silenced by the sound flag at every call. Single instance, newest wins: a
// manager created while another is registered destroys the older one's
// object and takes over; the registered one survives scene loads. The
// registration is per Engine (SingleInstance), so Instance() of a fresh
// engine is none until its first scene brings a manager.
#pragma once

#include <string_view>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace sniper {

class SoundManagerAdvanced : public ScriptOf<SoundManagerAdvanced> {
 public:
  static constexpr std::string_view kClass = "SoundManagerAdvanced";
  static void describe(Operations<SoundManagerAdvanced>& ops) {
    ops("PlayButtonClip", &SoundManagerAdvanced::PlayButtonClip);
    ops("ClaimButtonClip", &SoundManagerAdvanced::ClaimButtonClip);
  }

  // Carried for the scene; the music itself is played by MusicPlayer on the
  // keep-alive object, which outlives any one manager.
  Ref<AudioSource> bgSoundSource;
  Ref<AudioSource> actionSoundSource;
  SoundClip buttonClickClip;
  SoundClip claimClickClip;
  SoundClip coinPopClip;  // carried, never played
  void listAssets(AssetNames& out) const override {
    for (const SoundClip* c : {&buttonClickClip, &claimClickClip, &coinPopClip}) out.clip(*c);
  }

  // The registered manager of this engine, or null.
  static SoundManagerAdvanced* Instance(const Engine& engine);

  void PlayButtonClip();
  void ClaimButtonClip();

  void onCreate() override;

 private:
  void playOnAction(const SoundClip& clip);
};

}  // namespace sniper
