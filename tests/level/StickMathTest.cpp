// Dead zone, look response and button axes of the touch controls.
#include "level/StickMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sniper {
namespace {

struct DeadzoneCase {
  Vec2 stick;
  float deadzone;
  Vec2 expected;
};

TEST(StickMathTest, RadialDeadzone) {
  const float diag = std::sqrt(0.5f);
  const DeadzoneCase cases[] = {
      {{0.2f, 0.f}, 0.2f, {0.f, 0.f}},         // exactly at the edge: passes, reads 0
      {{0.f, 0.19f}, 0.2f, {0.f, 0.f}},        // below it
      {{0.12f, 0.12f}, 0.2f, {0.f, 0.f}},      // radial: 0.17 long although x and y are small
      {{1.f, 0.f}, 0.2f, {1.f, 0.f}},          // full deflection
      {{0.f, -1.f}, 0.2f, {0.f, -1.f}},
      {{diag, diag}, 0.2f, {diag, diag}},      // full on the diagonal keeps its direction
      {{0.6f, 0.f}, 0.2f, {0.5f, 0.f}},        // rescaled between the edge and full
      {{2.f, 0.f}, 0.2f, {2.25f, 0.f}},        // not limited above 1
      {{0.f, 0.f}, 0.f, {0.f, 0.f}},           // no dead zone, centred stick: no NaN
      {{0.5f, 0.f}, 0.f, {0.5f, 0.f}},
      {{1.f, 0.f}, 1.f, {0.f, 0.f}},           // a dead zone of 1 leaves nothing live
  };
  for (const auto& c : cases) {
    const Vec2 out = applyRadialDeadzone(c.stick, c.deadzone);
    EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y << " dz " << c.deadzone;
    EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y << " dz " << c.deadzone;
  }
}

TEST(StickMathTest, LookResponseIsASignedSquareAtSixtyFramesPerSecond) {
  const float at60 = 1.f / 60.f;
  EXPECT_FLOAT_EQ(lookResponse(1.f, at60), 1.f);
  EXPECT_FLOAT_EQ(lookResponse(-1.f, at60), -1.f);
  EXPECT_FLOAT_EQ(lookResponse(0.5f, at60), 0.25f);
  EXPECT_FLOAT_EQ(lookResponse(-0.5f, at60), -0.25f);
  EXPECT_FLOAT_EQ(lookResponse(0.5f, 1.f / 30.f), 0.5f);  // twice the step at half the rate
  EXPECT_FLOAT_EQ(lookResponse(1.f, 0.f), 0.f);            // paused: no turn
}

TEST(StickMathTest, ButtonAxisAndClamp) {
  EXPECT_EQ(buttonAxis(false, false), 0.f);
  EXPECT_EQ(buttonAxis(true, false), -1.f);
  EXPECT_EQ(buttonAxis(false, true), 1.f);
  EXPECT_EQ(buttonAxis(true, true), 0.f);
  EXPECT_EQ(clampUnitAxis(buttonAxis(false, true) + 0.8f), 1.f);
  EXPECT_EQ(clampUnitAxis(buttonAxis(true, false) - 0.8f), -1.f);
  EXPECT_FLOAT_EQ(clampUnitAxis(buttonAxis(true, false) + 0.8f), -0.2f);
}

}  // namespace
}  // namespace sniper
