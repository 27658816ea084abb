// KillCameraControl: the final shot's film as the player sees it. From the
// shot until the film ends (or the next scene) the cinematic view has the
// screen, so no HUD, on-screen control or ad banner covers the bullet camera
// and the slow-motion kill; a SKIP prompt shows while the film can still be
// skipped; and the "Kill camera" setting plays the film in full, cuts it
// after the bullet flight and one second of slow motion, or skips it at the
// shot. Skipping is autoshot's own jump to the film's end, so the outcome
// is the same whichever way the film is seen.
#pragma once

#include <cstdint>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace sniper {

class autoshot;

class KillCameraControl : public ScriptOf<KillCameraControl> {
 public:
  static constexpr std::string_view kClass = "KillCameraControl";

  // Slow motion the short film shows after the kill, in real seconds.
  static constexpr double kShortSlowMotionSeconds = 1.0;

  // Author-set.
  Ref<autoshot> shot;
  // Shown while the film can be skipped: a full-screen button bound to
  // autoshot's skipkillcamera, with the SKIP prompt on it.
  ObjRef overlay;
  // The final shot's report, played as the film starts.
  Ref<AudioSource> voice;
  SoundClip shotSound;

  // The setting as read when the scene started.
  std::int32_t mode() const { return mode_; }

  void onStart() override;
  void onFrame() override;
  void onDisable() override;

 private:
  std::int32_t mode_ = 0;
  bool filmShown_ = false;
  double killSeenAt_ = -1.0;  // real time the short film first saw the kill
};

}  // namespace sniper
