// The per-frame rotators: their steps about the object's own axes, and that
// they keep turning with the game paused.
#include <gtest/gtest.h>

#include "effects/RotatingUI.h"
#include "effects/fanrotation.h"
#include "effects/rotation.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class RotatorsTest : public test::SceneFixture {};

// Same orientation, whichever sign the quaternions carry.
::testing::AssertionResult sameTurn(const Quat& a, const Quat& b) {
  float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 0.99999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "orientations differ, |dot| = " << d;
}

TEST_F(RotatorsTest, RotationRollsMinus500DegreesAFrame) {
  auto& o = spawn("Rotor");
  o.add<rotation>();
  frame();
  EXPECT_TRUE(sameTurn(o.localRotation(), angleAxis(-140.f, kForward)))
      << "-500 ends where -140 does";
  frames(2);
  EXPECT_TRUE(sameTurn(o.localRotation(), angleAxis(-1500.f, kForward)));
}

TEST_F(RotatorsTest, RotatorsTurnAboutTheirOwnAxesEvenWhilePaused) {
  world().setTimeScale(0.0);
  const Quat tilt = eulerToQuat({90.f, 0.f, 0.f});  // own axes differ from the world's
  auto& fan = spawn("Fan");
  fan.setLocalRotation(tilt);
  fan.add<fanrotation>();
  auto& icon = spawn("Icon");
  icon.setLocalRotation(tilt);
  icon.add<RotatingUI>();
  auto& fast = spawn("FastIcon");
  fast.add<RotatingUI>().rotationSpeed = 3.f;
  auto& rotor = spawn("Rotor");
  rotor.add<rotation>();

  frames(10);
  EXPECT_TRUE(sameTurn(fan.localRotation(), tilt * angleAxis(5.f, kUp)));
  EXPECT_TRUE(sameTurn(icon.localRotation(), tilt * angleAxis(1.f, kForward)));
  EXPECT_TRUE(sameTurn(fast.localRotation(), angleAxis(30.f, kForward)));
  EXPECT_TRUE(sameTurn(rotor.localRotation(), angleAxis(-5000.f, kForward)));
}

}  // namespace
}  // namespace sniper
