// Stick and button maths of the touch controls: the radial dead zone, the
// signed-square look response, and the axis made from a pair of direction
// buttons. Pure functions so InputControl stays a thin mapping and the
// numbers can be tested on their own.
#pragma once

#include "platform/core/Math.h"

namespace sniper {

// Zero below `deadzone`; above it the length is rescaled so the edge of the
// dead zone reads 0 and full deflection reads 1 (larger inputs are not
// limited). A dead zone of 1 or more leaves no live range: always zero.
Vec2 applyRadialDeadzone(const Vec2& stick, float deadzone);

// input × |input| × smoothed frame time × 60: fine aim near the centre, a
// fast turn at full deflection, at the same speed whatever the frame rate.
float lookResponse(float input, float smoothedDeltaSeconds);

// −1 when only the negative button is held, +1 for only the positive one,
// 0 for both or neither.
float buttonAxis(bool negativeHeld, bool positiveHeld);

float clampUnitAxis(float value);

}  // namespace sniper
