// OpenAL voices for the audio device's plays.
#include "frontend/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "frontend/WindowLibraries.h"
#include "platform/services/AssetManifest.h"
#include "platform/core/Engine.h"
#include "platform/render/LiveCamera.h"

namespace sniper {
namespace {
// Size of the source pool, and so the most sounds heard at once. A play that finds all of them
// busy takes over a voice chosen by freeVoice().
constexpr int kVoices = 24;

// The game's space is left-handed (+X right, +Z forward), OpenAL's is
// right-handed: mirrored along Z, left and right come out as they should.
Vec3 toOpenAl(const Vec3& v) { return {v.x, v.y, -v.z}; }

// A Linux machine with no sound card and no sound server has nothing to
// open; asking OpenAL anyway only fills the terminal with ALSA complaints.
bool mayHaveSoundDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // A set driver list means somebody chose a backend on purpose, so OpenAL is asked even where
  // there is no card.
  if (std::getenv("ALSOFT_DRIVERS")) return true;
  // The error_code overload keeps exists() from throwing; a path that cannot be examined counts as
  // absent.
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    for (const char* socket : {"/pulse/native", "/pipewire-0"})
      if (std::filesystem::exists(std::string(run) + socket, ec)) return true;
  return false;
#else
  return true;
#endif
}
}  // namespace

std::unique_ptr<ClipBaker> SoundOutput::bakeAhead() {
  if (!mayHaveSoundDevice()) return nullptr;
  // Music heads the list and is left out of the loop below, so it is not queued a second time.
  std::vector<clipsynth::ClipKind> kinds{clipsynth::ClipKind::Music};
  for (const auto& [name, kind] : clipsynth::kGenerators)
    if (kind != clipsynth::ClipKind::Music) kinds.push_back(kind);
  return std::make_unique<ClipBaker>(std::move(kinds));
}

SoundOutput::Device SoundOutput::openDevice() {
  Device d;
  // No OpenAL library is the same as no device.
  if (mayHaveSoundDevice() && loadSoundLibrary()) d.device = alcOpenDevice(nullptr);
  if (d.device) d.context = alcCreateContext(d.device, nullptr);
  // Also the way out for a half-finished opening: a device whose context failed is closed again,
  // so the caller gets either both handles or neither.
  if (!d.context || !alcMakeContextCurrent(d.context)) closeDevice(d);
  return d;
}

void SoundOutput::closeDevice(Device& d) {
  if (d.context) {
    // A context has to stop being current before it is destroyed, and the device can be closed
    // only once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(d.context);
  }
  if (d.device) alcCloseDevice(d.device);
  d = Device{};
}

SoundOutput::SoundOutput(Engine& engine, std::unique_ptr<ClipBaker> baker)
    : SoundOutput(engine, std::move(baker), openDevice()) {}

SoundOutput::SoundOutput(Engine& engine, std::unique_ptr<ClipBaker> baker, Device device)
    : engine_(engine), baker_(std::move(baker)), device_(device.device), context_(device.context) {
  // Without a context no voices are made and onPlay is not hooked up, so play() and freeVoice(),
  // which needs a non-empty pool, are not reached.
  if (!context_) {
    engine_.log().info("sound: no audio device; the game plays silently");
    baker_.reset();
    return;
  }
  for (int i = 0; i < kVoices; ++i) {
    Voice v;
    alGenSources(1, &v.source);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0.f, 0.f, 0.f);
    voices_.push_back(v);
  }
  // The callback holds a bare this, which is why the destructor takes it off the device before
  // anything else.
  engine_.service<AudioDevice>().onPlay = [this](const SoundEvent& e) { play(e); };
  const char* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  engine_.log().info(std::string("sound: OpenAL output on '") + (name ? name : "?") + "'");
}

SoundOutput::~SoundOutput() {
  if (AudioDevice* d = engine_.findService<AudioDevice>()) d->onPlay = nullptr;
  if (!context_) return;
  for (auto& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  // Buffers go after the sources, since OpenAL refuses to delete a buffer still attached to one.
  for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned SoundOutput::bufferFor(const std::string& clip, bool& loops) {
  const auto* manifest = engine_.findService<AssetManifest>();
  const ClipAsset* asset = manifest ? manifest->clip(clip) : nullptr;
  const auto named = asset ? clipsynth::kindNamed(asset->generator) : std::nullopt;
  // insert() runs only for an unresolved clip and reports true only the first time, so a clip
  // played repeatedly logs one line.
  if (!named && reported_.insert(clip).second)
    engine_.log().error("sound clip '" + clip + "' is not in the asset manifest" +
                        (asset ? " with a known generator ('" + asset->generator + "')" : std::string()) +
                        "; it plays as a blip");
  const clipsynth::ClipKind kind = named.value_or(clipsynth::ClipKind::Blip);
  loops = asset && asset->loops;
  // Keyed by kind and not by clip name: two clips with the same generator share one buffer.
  if (auto it = buffers_.find(kind); it != buffers_.end()) return it->second;
  const std::vector<std::int16_t> pcm = baker_ ? baker_->take(kind) : ClipBaker::pcm(kind);
  unsigned buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes, so 1000 samples pass 2000. OpenAL copies the data, so pcm may go out of
  // scope afterwards.
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clipsynth::kSampleRate);
  buffers_[kind] = buffer;
  return buffer;
}

SoundOutput::Voice& SoundOutput::freeVoice() {
  Voice* oldest = &voices_.front();
  for (auto& v : voices_) {
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Paused voices count as busy, otherwise a play during a pause would take a sound that is due
    // to resume.
    if (state != AL_PLAYING && state != AL_PAUSED) return v;
    // Never steal a looping voice (the music) while a one-shot can go.
    if (v.emitter.empty() && (oldest->emitter.size() || v.started < oldest->started)) oldest = &v;
  }
  // With a loop in voice 0 (started 1) and one-shots in the rest (2 to 24), the one-shot started 2
  // is given up. If every voice belongs to an emitter, the first is taken.
  return *oldest;
}

void SoundOutput::play(const SoundEvent& e) {
  if (!e.audible || e.clip.empty()) return;
  AudioDevice& device = engine_.service<AudioDevice>();
  if (!e.oneShot)
    for (auto& v : voices_)
      if (v.emitter == e.emitter) {
        alSourceStop(v.source);
        v.emitter.clear();
      }
  bool clipLoops = false;
  unsigned buffer = bufferFor(e.clip, clipLoops);
  bool loop = false;
  if (!e.oneShot) {
    GameObject* o = engine_.world().findPath(e.emitter);
    AudioSource* src = o ? o->get<AudioSource>() : nullptr;
    // The emitter's own loop setting wins; the manifest's flag counts only when no AudioSource is
    // found at that path.
    loop = src ? src->loop : clipLoops;
  }
  Voice& v = freeVoice();
  // A stolen voice may still be playing, and OpenAL rejects a new buffer on a playing or paused
  // source.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // The event's volume already carries the global volume; the listener
  // applies it instead, so a later volume change reaches playing loops.
  float global = device.volume();
  // An event volume of 0.3 at global volume 0.5 gives a gain of 0.6, which the listener's 0.5
  // brings back to 0.3. Zero global volume would divide by zero, hence the test.
  alSourcef(v.source, AL_GAIN, global > 0.f ? std::min(e.volume / global, 1.f) : 0.f);
  alSourcef(v.source, AL_PITCH, std::clamp(e.pitch, 0.05f, 4.f));
  if (e.positional) {
    // From its place in the world, fainter with distance (inverse distance,
    // clamped: full within the near distance).
    const Vec3 p = toOpenAl(e.position);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v.source, AL_POSITION, p.x, p.y, p.z);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(e.nearDistance, 0.1f));
    // Keeps the far limit beyond the near one: near 5 and far 3 give 5.1.
    alSourcef(v.source, AL_MAX_DISTANCE, std::max(e.farDistance, e.nearDistance + 0.1f));
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 1.f);
  } else {
    // Voices are reused, so the placement a positional sound left behind has to be undone here.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.f);
  }
  v.emitter = e.oneShot ? std::string() : e.emitter;
  // Play order rather than time; freeVoice() compares it to find the oldest one-shot.
  v.started = ++counter_;
  alSourcePlay(v.source);
  if (ALenum err = alGetError(); err != AL_NO_ERROR && !reportedError_) {
    reportedError_ = true;
    engine_.log().error("sound: OpenAL error " + std::to_string(err) + " playing '" + e.clip + "'");
  }
}

void SoundOutput::update() {
  if (!context_) return;
  AudioDevice& device = engine_.service<AudioDevice>();
  alListenerf(AL_GAIN, device.volume());
  // The listener is the live camera: positional sounds come from where
  // their emitter stands relative to the view.
  if (auto view = engine_.service<LiveCameraSelector>().liveView()) {
    const Vec3 at = toOpenAl(view->rotation * kForward), up = toOpenAl(view->rotation * kUp);
    const Vec3 p = toOpenAl(view->position);
    const float orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }
  // Acts only when the pause state changes, and resumes just the voices found paused, so finished
  // ones are not restarted.
  if (device.paused() != paused_) {
    paused_ = device.paused();
    for (auto& v : voices_) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (paused_ && state == AL_PLAYING) alSourcePause(v.source);
      if (!paused_ && state == AL_PAUSED) alSourcePlay(v.source);
    }
  }
  // An emitter that stopped, went quiet or left the scene ends its sound.
  World& world = engine_.world();
  for (auto& v : voices_) {
    // One-shots carry no emitter: they play to their end with the gain and pitch play() gave them.
    if (v.emitter.empty()) continue;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      v.emitter.clear();
      continue;
    }
    // Looked up by path every frame instead of keeping a pointer, so an object that has left the
    // scene is simply not found.
    GameObject* o = world.findPath(v.emitter);
    AudioSource* src = o ? o->get<AudioSource>() : nullptr;
    if (!src || !src->isActiveAndEnabled() || !src->isPlaying() || src->mute) {
      alSourceStop(v.source);
      v.emitter.clear();
    } else {
      // Replaces the gain set by play(), without the global volume, which the listener applies.
      alSourcef(v.source, AL_GAIN, std::clamp(src->volume, 0.f, 1.f));
      alSourcef(v.source, AL_PITCH, std::clamp(src->pitch, 0.05f, 4.f));
    }
  }
}

int SoundOutput::playing() const {
  int n = 0;
  for (const auto& v : voices_) {
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Paused voices are not counted, and a silent output has no voices, so it returns 0.
    if (state == AL_PLAYING) ++n;
  }
  return n;
}

}  // namespace sniper
