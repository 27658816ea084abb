// Sound output through OpenAL Soft: listens to the audio device's plays,
// turns each clip name into synthesized samples (made once per kind of
// clip), and plays them on a pool of sources with the emitter's volume and
// pitch, the device's global volume and pause. An emitter's own play
// replaces what it played before; looping emitters loop until they stop,
// mute, or leave the scene. With no sound device it stays silent and says
// so once in the log. Owned by the window; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend/ClipBaker.h"
#include "frontend/ClipSynth.h"
#include "platform/audio/Audio.h"

#include <AL/alc.h>

namespace sniper {

class Engine;

class SoundOutput {
 public:
  // An open sound device with its context current; both null when there is
  // none (no sound card, no server, no OpenAL library).
  struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
  };
  // Opens the default device; needs nothing from the engine, so it can run
  // on a worker while the window opens.
  static Device openDevice();
  // Closes what openDevice() opened (a device never handed to a SoundOutput).
  static void closeDevice(Device& device);

  // `baker`, when given, has been making the clips since before the window
  // opened (see bakeAhead()).
  explicit SoundOutput(Engine& engine, std::unique_ptr<ClipBaker> baker = nullptr);
  // The same with a device opened beforehand (see openDevice()); it owns it.
  SoundOutput(Engine& engine, std::unique_ptr<ClipBaker> baker, Device device);
  // Starts making every clip, the music first, on a worker thread; none
  // when this machine has no sound device to play them on.
  static std::unique_ptr<ClipBaker> bakeAhead();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool active() const { return context_ != nullptr; }
  // Once per frame: global volume and pause, emitters that stopped.
  void update();
  int playing() const;

 private:
  struct Voice {
    unsigned source = 0;
    std::string emitter;  // set for an emitter's own (non one-shot) play
    std::uint64_t started = 0;
  };
  void play(const SoundEvent& e);
  unsigned bufferFor(const std::string& clip, bool& loops);
  Voice& freeVoice();

  Engine& engine_;
  std::unique_ptr<ClipBaker> baker_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Voice> voices_;
  std::map<clipsynth::ClipKind, unsigned> buffers_;
  std::set<std::string> reported_;  // clips the manifest lacks, logged once
  std::uint64_t counter_ = 0;
  bool paused_ = false;
  bool reportedError_ = false;
};

}  // namespace sniper
