// The drift of a scoped aim and the breath that steadies it. The drift is
// a smooth pattern (two slow sine waves per axis, their rates and phases
// drawn from a seed, so a seeded run sees the same drift every time),
// scaled by the rifle's amplitude, smaller when crouched, larger after
// running or when hurt. Holding the breath calms it for a few seconds;
// then the breath must come back before it can be held again (after
// running out entirely, all of it, while the aim shakes more). Plain state
// advanced in game time by its owner (the camera control); no engine.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace sniper {

class ScopeSway {
 public:
  struct Conditions {
    float amplitude = 0.f;  // degrees, the rifle's (0: no drift)
    bool zoomed = false;    // the drift shows through the scope only
    bool crouched = false;
    float exertion = 0.f;   // 0 rested .. 1 just ran
    bool hurt = false;
    bool holdWanted = false;  // the player asks to hold his breath
  };

  // Seconds a full breath can be held, and a spent one takes to come back.
  float holdSeconds = 4.f;
  float recoverSeconds = 3.f;
  // Breath needed to start a hold, short of a spent breath (which must
  // come back in full).
  float minBreathToHold = 0.3f;
  // Share of the drift left while the breath is held.
  float heldShare = 0.1f;
  // How fast the drift's size follows its conditions (share per second).
  float settleRate = 2.f;

  void seed(std::uint64_t seed);
  void update(float dt, const Conditions& c);
  // (yaw, pitch) of the aim away from where the player points it, degrees.
  Vec2 offset() const { return offset_; }
  float breath() const { return breath_; }  // 0 spent .. 1 full
  bool holding() const { return holding_; }
  bool spent() const { return spent_; }
  // Largest drift speed of the pattern at share 1, degrees per second per
  // degree of amplitude (so a check can bound how far the aim moves).
  float peakRate() const;

 private:
  double time_ = 0.0;
  float rate_[4] = {1.f, 1.f, 1.f, 1.f};   // radians per second
  float phase_[4] = {0.f, 0.f, 0.f, 0.f};
  float share_ = 0.f;  // of the amplitude, eased
  float breath_ = 1.f;
  bool holding_ = false;
  bool spent_ = false;
  Vec2 offset_{0.f};
};

}  // namespace sniper
