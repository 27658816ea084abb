// Sound emitters and the recording audio device.
#include "platform/audio/Audio.h"

#include "platform/core/Engine.h"

namespace sniper {

// Play calls on an emitter become events whose volume, audibility and position are fixed at that
// moment; the device numbers them, stores the latest 20000 and hands each to onPlay. A caller
// takes a mark first and later asks what was recorded since.
void AudioDevice::record(SoundEvent e) {
  e.seq = nextSeq_++;
  events_.push_back(e);
  if (events_.size() > 20000) events_.pop_front();
  if (onPlay) onPlay(events_.back());
}

int AudioDevice::countSince(std::uint64_t mark, std::string_view clip) const {
  int n = 0;
  // Events lie in sequence order, so the walk from the newest can stop at the first one before the
  // mark.
  for (auto it = events_.rbegin(); it != events_.rend() && it->seq >= mark; ++it)
    if (it->audible && it->clip == clip) ++n;
  return n;
}

// The pointers lead into the event queue, so one goes stale when its event is dropped at the
// limit.
std::vector<const SoundEvent*> AudioDevice::since(std::uint64_t mark) const {
  std::vector<const SoundEvent*> out;
  for (const auto& e : events_)
    if (e.seq >= mark) out.push_back(&e);
  return out;
}

void AudioSource::emit(const SoundClip& c, bool oneShot, float volumeScale) {
  if (c.empty()) return;
  AudioDevice& device = engine().service<AudioDevice>();
  float v = volume * volumeScale * device.volume();
  // An inaudible play is still recorded, but countSince leaves it out.
  bool audible = !mute && !device.paused() && v > 0.f && isActiveAndEnabled();
  SoundEvent e{0, c, object().path(), pitch, v, oneShot, audible, engine().clock().realTime};
  if (spatialBlend >= 0.5f) {
    e.positional = true;
    e.position = object().position();
    e.nearDistance = minDistance;
    e.farDistance = maxDistance;
  }
  device.record(std::move(e));
}

void AudioSource::play() {
  playing_ = !clip.empty();
  emit(clip, false, 1.f);
}

void AudioSource::playOneShot(const SoundClip& c, float volumeScale) {
  emit(c, true, volumeScale);
}

void AudioSource::onEnable() {
  if (playOnStart && !playing_) play();
}

}  // namespace sniper
