// Newest-wins registration and the flag-checked interface sounds.
#include "settings/SoundManagerAdvanced.h"

#include "platform/core/Engine.h"
#include "settings/SettingManager.h"
#include "platform/core/SingleInstance.h"

namespace sniper {

// Both click methods hand their clip to one helper. It checks the sound flag, then puts the clip
// on the emitter and plays it. onCreate puts this manager in the engine's slot, the same slot that
// Instance reads.
SoundManagerAdvanced* SoundManagerAdvanced::Instance(const Engine& engine) {
  return SingleInstance<SoundManagerAdvanced>::of(engine);
}

void SoundManagerAdvanced::onCreate() {
  auto& slot = engine().service<SingleInstance<SoundManagerAdvanced>>();
  SoundManagerAdvanced* older = slot.get();
  // Without this test, a second run on the registered manager would destroy its own object.
  if (older == this) return;
  if (older) world().destroyNow(older->object());
  slot.set(this);
  object().keepAcrossLoads();
}

void SoundManagerAdvanced::PlayButtonClip() { playOnAction(buttonClickClip); }
void SoundManagerAdvanced::ClaimButtonClip() { playOnAction(claimClickClip); }

// One shared emitter: a new sound replaces the one still playing.
void SoundManagerAdvanced::playOnAction(const SoundClip& clip) {
  if (SettingManager::GetSoundFlag(engine()) != 1) return;
  AudioSource* source = actionSoundSource.get();
  if (!source) return;
  source->clip = clip;
  source->play();
}

}  // namespace sniper
