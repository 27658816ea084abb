// Audio: sound emitters on objects and the device they play through.
// Headless, the device records every play (clip, emitter, pitch, time) so
// tests and the scenario runner can check what sounded; the window's sound
// output (OpenAL) listens to the same device. Global volume and global pause
// live on the device. A clip is named by a string; "" is no clip.
// AudioDevice is an Engine service: engine.service<AudioDevice>().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class Engine;
using SoundClip = std::string;

struct SoundEvent {
  std::uint64_t seq;
  SoundClip clip;
  std::string emitter;  // path of the emitting object
  float pitch;
  float volume;
  bool oneShot;
  bool audible;  // false when muted, paused or at zero volume
  double realTime;
  // Where it sounds from: a positional emitter's world position, heard
  // from its direction and fainter with distance (full within
  // `nearDistance`, halving with each doubling beyond, silent past
  // `farDistance`); otherwise it sounds the same wherever the listener is.
  bool positional = false;
  Vec3 position{0.f};
  float nearDistance = 0.f;
  float farDistance = 0.f;
};

class AudioDevice {
 public:
  explicit AudioDevice(Engine&) {}

  float volume() const { return volume_; }
  void setVolume(float v) { volume_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
  bool paused() const { return paused_; }
  void setPaused(bool p) { paused_ = p; }

  void record(SoundEvent e);
  std::uint64_t mark() const { return nextSeq_; }
  // Audible plays of `clip` recorded at or after `mark`.
  int countSince(std::uint64_t mark, std::string_view clip) const;
  std::vector<const SoundEvent*> since(std::uint64_t mark) const;
  const std::deque<SoundEvent>& events() const { return events_; }

  // The window's sound output subscribes here.
  std::function<void(const SoundEvent&)> onPlay;

 private:
  float volume_ = 1.f;
  bool paused_ = false;
  std::uint64_t nextSeq_ = 0;
  std::deque<SoundEvent> events_;
};

class AudioSource : public Component {
 public:
  SoundClip clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool mute = false;
  bool loop = false;
  bool playOnStart = false;
  // 0 plays flat (interface sounds, the player's own); 1 from the
  // emitter's place in the world.
  float spatialBlend = 0.f;
  float minDistance = 10.f;
  float maxDistance = 800.f;
  void listAssets(AssetNames& out) const override { out.clip(clip); }

  // Plays `clip` from its start, replacing what this emitter was playing.
  void play();
  void stop() { playing_ = false; }
  // Plays a clip on top of whatever plays; one-shots may overlap.
  void playOneShot(const SoundClip& c, float volumeScale = 1.f);
  bool isPlaying() const { return playing_; }
  void onEnable() override;

 private:
  void emit(const SoundClip& c, bool oneShot, float volumeScale);
  bool playing_ = false;
};

}  // namespace sniper
