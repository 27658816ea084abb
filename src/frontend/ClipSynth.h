// Sound clips made in code: the generators (shot, the final shot with its
// echo, a distant enemy shot, bullet fly-by, a hit, the player hurt, the
// enemy's alert, timer tick, button click, the hit marker's tink, the kill
// marker's confirm, reward claim, death cry, bell, denial, bolt, success,
// fail, reload, music loop, blip) by the names the asset manifest's clips
// give them. Header-only and free of any audio API,
// so the tests check the samples and the browser build shares it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace sniper::clipsynth {

inline constexpr int kSampleRate = 22050;

enum class ClipKind {
  Shot, FlyBy, Tick, Click, Claim, DeathCry, Success, Fail, Reload, Music, Blip,
  FinalShot, DistantShot, Hit, Hurt, Alert, Chime, Denied, Equip, HitMarker, KillConfirm
};

// The generator names the asset manifest's clips use, one per kind.
inline constexpr std::array<std::pair<std::string_view, ClipKind>, 21> kGenerators{{
    {"shot", ClipKind::Shot},     {"flyby", ClipKind::FlyBy},
    {"tick", ClipKind::Tick},     {"click", ClipKind::Click},
    {"claim", ClipKind::Claim},   {"deathcry", ClipKind::DeathCry},
    {"success", ClipKind::Success}, {"fail", ClipKind::Fail},
    {"reload", ClipKind::Reload}, {"music", ClipKind::Music},
    {"blip", ClipKind::Blip},
    {"finalshot", ClipKind::FinalShot}, {"distantshot", ClipKind::DistantShot},
    {"hit", ClipKind::Hit},       {"hurt", ClipKind::Hurt},
    {"alert", ClipKind::Alert},   {"chime", ClipKind::Chime},
    {"denied", ClipKind::Denied}, {"equip", ClipKind::Equip},
    {"hitmarker", ClipKind::HitMarker}, {"killconfirm", ClipKind::KillConfirm},
}};

// The kind a generator name makes; nothing for a name no generator has.
inline std::optional<ClipKind> kindNamed(std::string_view generator) {
  for (const auto& [name, kind] : kGenerators)
    if (name == generator) return kind;
  return std::nullopt;
}

// Whether a clip is meant to repeat seamlessly.
inline bool loops(ClipKind k) { return k == ClipKind::Music; }

namespace detail {

inline constexpr float kPi = 3.14159265f;

// Deterministic white noise in -1..1, so clips are the same every run.
struct Noise {
  std::uint32_t state = 0x12345678u;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.f - 1.f;
  }
};

// One-pole low-pass filter.
struct LowPass {
  float y = 0.f;
  float step(float x, float cutoffHz) {
    float a = 1.f - std::exp(-2.f * kPi * cutoffHz / kSampleRate);
    y += a * (x - y);
    return y;
  }
};

inline std::vector<float> make(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.f);
}
inline float timeOf(std::size_t i) { return static_cast<float>(i) / kSampleRate; }
inline float tone(float hz, float t) { return std::sin(2.f * kPi * hz * t); }

// A plucked note added into `out` from `start` seconds.
inline void note(std::vector<float>& out, float start, float length, float hz, float gain,
                 float decay) {
  auto from = static_cast<std::size_t>(start * kSampleRate);
  auto count = static_cast<std::size_t>(length * kSampleRate);
  for (std::size_t i = 0; i < count && from + i < out.size(); ++i) {
    float t = timeOf(i);
    float attack = std::min(1.f, t * 200.f);
    float release = std::min(1.f, (length - t) * 40.f);
    float env = attack * release * std::exp(-t * decay);
    out[from + i] += gain * env * (tone(hz, t) + 0.3f * tone(hz * 2.f, t));
  }
}

inline std::vector<float> shot() {
  auto out = make(0.7f);
  Noise n;
  LowPass body, crackFilter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float noise = n.next();
    float boom = body.step(noise, 900.f) * 2.2f * std::exp(-t * 9.f);
    float crack = (noise - crackFilter.step(noise, 3000.f)) * std::exp(-t * 60.f);
    float thump = tone(55.f + 40.f * std::exp(-t * 30.f), t) * std::exp(-t * 14.f);
    out[i] = 0.9f * boom + 0.6f * crack + 0.7f * thump;
  }
  return out;
}

inline std::vector<float> flyBy() {
  auto out = make(0.9f);
  Noise n;
  LowPass band;
  float phase = 0.f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float u = t / 0.9f;
    float env = std::sin(kPi * u) * std::sin(kPi * u);
    // The pitch drops as the bullet passes the listener.
    float hz = 1400.f - 800.f * u;
    phase += 2.f * kPi * hz / kSampleRate;
    float hiss = band.step(n.next(), 600.f + 2500.f * env);
    out[i] = env * (1.6f * hiss + 0.25f * std::sin(phase));
  }
  return out;
}

inline std::vector<float> tick() {
  auto out = make(0.06f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    out[i] = 0.8f * tone(2000.f, t) * std::exp(-t * 120.f);
  }
  return out;
}

inline std::vector<float> click() {
  auto out = make(0.09f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    out[i] = 0.7f * std::exp(-t * 70.f) * (tone(880.f, t) + 0.5f * tone(1320.f, t));
  }
  return out;
}

inline std::vector<float> claim() {
  auto out = make(0.6f);
  note(out, 0.f, 0.25f, 987.8f, 0.45f, 12.f);
  note(out, 0.09f, 0.5f, 1318.5f, 0.45f, 7.f);
  return out;
}

inline std::vector<float> deathCry() {
  auto out = make(1.0f);
  LowPass formant, smooth;
  float phase = 0.f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float hz = 180.f + 260.f * std::exp(-t * 2.5f) + 12.f * std::sin(2.f * kPi * 6.f * t);
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    float saw = 2.f * phase - 1.f;
    float env = std::min(1.f, t * 30.f) * std::exp(-t * 2.2f) * std::min(1.f, (1.f - t) * 20.f);
    out[i] = env * 1.4f * smooth.step(formant.step(saw, 1100.f), 2400.f);
  }
  return out;
}

inline std::vector<float> success() {
  auto out = make(1.3f);
  const float notes[] = {523.3f, 659.3f, 784.f, 1046.5f};
  for (int k = 0; k < 4; ++k) note(out, 0.13f * k, k == 3 ? 0.8f : 0.4f, notes[k], 0.35f, 4.f);
  return out;
}

inline std::vector<float> fail() {
  auto out = make(1.2f);
  const float notes[] = {392.f, 349.2f, 311.1f, 261.6f};
  for (int k = 0; k < 4; ++k) note(out, 0.2f * k, k == 3 ? 0.6f : 0.35f, notes[k], 0.35f, 3.f);
  return out;
}

inline std::vector<float> reload() {
  auto out = make(0.45f);
  Noise n;
  for (float start : {0.f, 0.28f}) {
    auto from = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = 0; i < 1200 && from + i < out.size(); ++i) {
      float t = timeOf(i);
      out[from + i] += 0.7f * std::exp(-t * 150.f) * (n.next() * 0.6f + tone(1500.f, t) * 0.4f);
    }
  }
  return out;
}

// Eight seconds of a quiet minor progression (Am F C G) with a bass pluck
// on each beat; every note fades out before the loop point, so it repeats
// without a click.
inline std::vector<float> music() {
  auto out = make(8.f);
  const float roots[] = {110.f, 87.31f, 130.81f, 98.f};
  const float chords[4][3] = {{220.f, 261.63f, 329.63f},
                              {174.61f, 220.f, 261.63f},
                              {261.63f, 329.63f, 392.f},
                              {196.f, 246.94f, 293.66f}};
  for (int bar = 0; bar < 4; ++bar) {
    float start = 2.f * bar;
    for (float hz : chords[bar]) note(out, start, 1.95f, hz, 0.09f, 0.6f);
    for (int beat = 0; beat < 4; ++beat)
      note(out, start + 0.5f * beat, 0.45f, roots[bar], 0.22f, 6.f);
  }
  return out;
}

inline std::vector<float> blip() {
  auto out = make(0.12f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    out[i] = 0.5f * tone(660.f, t) * std::exp(-t * 30.f) * std::min(1.f, t * 400.f);
  }
  return out;
}

// The final shot: the rifle's crack and boom, then its echo rolling back
// off the hills three times, each later one duller.
inline std::vector<float> finalShot() {
  auto out = make(1.9f);
  const auto dry = shot();
  const struct {
    float delay, gain, cutoff;
  } taps[] = {{0.f, 1.f, 20000.f}, {0.16f, 0.42f, 2200.f}, {0.38f, 0.28f, 1200.f}, {0.7f, 0.16f, 700.f}};
  for (const auto& tap : taps) {
    LowPass dull;
    auto from = static_cast<std::size_t>(tap.delay * kSampleRate);
    for (std::size_t i = 0; i < dry.size() && from + i < out.size(); ++i)
      out[from + i] += tap.gain * (tap.cutoff > 10000.f ? dry[i] : dull.step(dry[i], tap.cutoff) * 1.6f);
  }
  return out;
}

// An enemy's shot far off: the crack dulled by the distance and the boom
// arriving as a low rumble.
inline std::vector<float> distantShot() {
  auto out = make(1.2f);
  Noise n;
  LowPass crack, rumble;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float noise = n.next();
    float c = crack.step(noise, 1800.f) * std::exp(-t * 35.f) * 1.6f;
    float r = rumble.step(noise, 260.f) * std::exp(-std::max(t - 0.05f, 0.f) * 4.f) * std::min(1.f, t * 40.f) * 3.f;
    out[i] = 0.8f * c + 0.9f * r;
  }
  return out;
}

// A round striking a body: a dull thump with a short smack on top.
inline std::vector<float> hit() {
  auto out = make(0.22f);
  Noise n;
  LowPass smack;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float thump = tone(70.f + 60.f * std::exp(-t * 40.f), t) * std::exp(-t * 22.f);
    float s = smack.step(n.next(), 1500.f) * std::exp(-t * 70.f) * 2.f;
    out[i] = 0.9f * thump + 0.6f * s;
  }
  return out;
}

// The player hit: a thud and a short grunt falling in pitch.
inline std::vector<float> hurt() {
  auto out = make(0.4f);
  LowPass formant;
  float phase = 0.f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float thud = tone(60.f, t) * std::exp(-t * 18.f);
    float hz = 150.f - 50.f * t / 0.4f;
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    float grunt = formant.step(2.f * phase - 1.f, 700.f) * std::min(1.f, t * 60.f) * std::exp(-t * 8.f) * 1.8f;
    out[i] = 0.7f * thud + 0.6f * grunt;
  }
  return out;
}

// The enemy alerted: a two-tone whistle, high then low.
inline std::vector<float> alert() {
  auto out = make(0.55f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float hz = t < 0.22f ? 1760.f : 1318.5f;
    float env = std::min(1.f, std::fmod(t, 0.22f) * 80.f) * (t < 0.22f ? 1.f : std::exp(-(t - 0.22f) * 6.f));
    out[i] = 0.45f * env * (tone(hz, t) + 0.2f * tone(hz * 2.f, t));
  }
  return out;
}

// A struck bell: inharmonic partials, each dying at its own rate.
inline std::vector<float> chime() {
  auto out = make(1.1f);
  const struct {
    float ratio, gain, decay;
  } partials[] = {{1.f, 0.4f, 3.f}, {2.76f, 0.22f, 5.f}, {5.4f, 0.12f, 8.f}, {8.93f, 0.06f, 12.f}};
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float v = 0.f;
    for (const auto& p : partials) v += p.gain * std::exp(-t * p.decay) * tone(784.f * p.ratio, t);
    out[i] = v * std::min(1.f, t * 300.f);
  }
  return out;
}

// No: two short low buzzes.
inline std::vector<float> denied() {
  auto out = make(0.32f);
  LowPass soft;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    bool on = t < 0.12f || (t > 0.17f && t < 0.29f);
    float square = std::sin(2.f * kPi * 155.f * t) >= 0.f ? 1.f : -1.f;
    out[i] = on ? 0.35f * soft.step(square, 1400.f) : 0.5f * soft.step(0.f, 1400.f);
  }
  return out;
}

// A rifle's bolt worked: a slide of metal between two clacks.
inline std::vector<float> equip() {
  auto out = make(0.45f);
  Noise n;
  LowPass slide;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float v = 0.f;
    for (float at : {0.f, 0.32f})
      if (t >= at) v += std::exp(-(t - at) * 160.f) * (n.next() * 0.5f + tone(2400.f, t - at) * 0.5f) * 0.9f;
    if (t > 0.05f && t < 0.3f) v += slide.step(n.next(), 3500.f) * 0.25f * std::sin(kPi * (t - 0.05f) / 0.25f);
    out[i] = v;
  }
  return out;
}

// The hit marker: a short metallic tink, brighter and drier than the
// countdown's tick, so a hit reads apart from the clock.
inline std::vector<float> hitMarker() {
  auto out = make(0.1f);
  Noise n;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    float ring = tone(3150.f, t) + 0.6f * tone(4730.f, t) + 0.3f * tone(6890.f, t);
    out[i] = 0.45f * ring * std::exp(-t * 55.f) + 0.3f * n.next() * std::exp(-t * 900.f);
  }
  return out;
}

// The kill marker: a low knock under two rising pings, heavier and longer
// than the hit's tink.
inline std::vector<float> killConfirm() {
  auto out = make(0.42f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i);
    out[i] = 0.5f * tone(95.f + 40.f * std::exp(-t * 30.f), t) * std::exp(-t * 20.f);
  }
  note(out, 0.01f, 0.3f, 1568.f, 0.3f, 14.f);
  note(out, 0.08f, 0.34f, 2349.3f, 0.3f, 10.f);
  return out;
}

}  // namespace detail

// Mono samples at kSampleRate, each within -1..1.
inline std::vector<float> synthesize(ClipKind kind) {
  using namespace detail;
  std::vector<float> s;
  switch (kind) {
    case ClipKind::Shot: s = shot(); break;
    case ClipKind::FlyBy: s = flyBy(); break;
    case ClipKind::Tick: s = tick(); break;
    case ClipKind::Click: s = click(); break;
    case ClipKind::Claim: s = claim(); break;
    case ClipKind::DeathCry: s = deathCry(); break;
    case ClipKind::Success: s = success(); break;
    case ClipKind::Fail: s = fail(); break;
    case ClipKind::Reload: s = reload(); break;
    case ClipKind::Music: s = music(); break;
    case ClipKind::Blip: s = blip(); break;
    case ClipKind::FinalShot: s = finalShot(); break;
    case ClipKind::DistantShot: s = distantShot(); break;
    case ClipKind::Hit: s = hit(); break;
    case ClipKind::Hurt: s = hurt(); break;
    case ClipKind::Alert: s = alert(); break;
    case ClipKind::Chime: s = chime(); break;
    case ClipKind::Denied: s = denied(); break;
    case ClipKind::Equip: s = equip(); break;
    case ClipKind::HitMarker: s = hitMarker(); break;
    case ClipKind::KillConfirm: s = killConfirm(); break;
  }
  for (float& v : s) v = std::clamp(v, -1.f, 1.f);
  return s;
}

// The samples of a generator by name (an unknown one: the blip).
inline std::vector<float> synthesize(std::string_view generator) {
  return synthesize(kindNamed(generator).value_or(ClipKind::Blip));
}

}  // namespace sniper::clipsynth
