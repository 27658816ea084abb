// Dead zone, look response and button axes of the touch controls.
#include "level/StickMath.h"

#include <algorithm>
#include <cmath>

namespace sniper {

Vec2 applyRadialDeadzone(const Vec2& stick, float deadzone) {
  const float len = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  if (len < deadzone || deadzone >= 1.f || len <= 0.f) return Vec2(0.f);
  return stick / len * ((len - deadzone) / (1.f - deadzone));
}

// Multiplying by the absolute value squares the input but keeps its sign: -0.5 at 1/60 second
// gives -0.25.
float lookResponse(float input, float smoothedDeltaSeconds) {
  return input * std::fabs(input) * smoothedDeltaSeconds * 60.f;
}

float buttonAxis(bool negativeHeld, bool positiveHeld) {
  if (negativeHeld == positiveHeld) return 0.f;
  return positiveHeld ? 1.f : -1.f;
}

float clampUnitAxis(float value) { return std::clamp(value, -1.f, 1.f); }

}  // namespace sniper
