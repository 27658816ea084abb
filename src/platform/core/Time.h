// Clocks of the frame loop.
// Real frame time is measured (or fixed for tests and benchmarks); game frame
// time is real time times the global time scale. The time scale is one shared
// value that many scripts write; the last writer wins. Physics runs in fixed
// steps of 0.02 s of game time.
#pragma once

#include <cstdint>

namespace sniper {

struct Clock {
  static constexpr double kFixedStep = 0.02;

  double timeScale = 1.0;
  double realDelta = 0.0;      // last frame, real seconds
  double delta = 0.0;          // last frame, game seconds
  double smoothedDelta = 0.0;  // game seconds, smoothed over recent frames
  double time = 0.0;           // game seconds since the engine started
  double realTime = 0.0;       // real seconds since the engine started
  double fixedTime = 0.0;      // game seconds at the last physics step
  std::uint64_t frameCount = 0;
  bool inPhysicsStep = false;

  // Seconds of game time this step or frame covers: the fixed step inside a
  // physics step, the frame's game time otherwise.
  double stepDelta() const { return inPhysicsStep ? kFixedStep : delta; }
};

}  // namespace sniper
