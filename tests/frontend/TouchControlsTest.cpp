// The on-screen controls: which part a pointer lands on, the stick's
// deflection and the look area's motion.
#include "frontend/TouchControls.h"

#include <gtest/gtest.h>

namespace sniper {
namespace {

using Part = TouchControls::Part;

TouchControls laidOut(float w, float h) {
  TouchControls c;
  c.layout(UiLayout(w, h));
  return c;
}

TEST(TouchControls, PartsSitInTheirCornersAtPhoneAndDesktopShapes) {
  for (auto [w, h] : {std::pair{1920.f, 1080.f}, {2400.f, 1080.f}, {1280.f, 1024.f}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    TouchControls c = laidOut(w, h);
    const auto& g = c.geometry();
    EXPECT_EQ(c.partAt(g.moveCentre), Part::MoveStick);
    EXPECT_EQ(c.partAt(g.fireCentre), Part::Fire);
    EXPECT_EQ(c.partAt(g.shootCentre), Part::Shoot);
    EXPECT_EQ(c.partAt({w * 0.7f, h * 0.7f}), Part::Look);
    EXPECT_EQ(c.partAt({w * 0.2f, h * 0.95f}), Part::None);  // top left stays free for the HUD
    EXPECT_LT(g.fireCentre.x + g.fireRadius, w);
    EXPECT_GT(g.moveCentre.x - g.moveRadius, 0.f);
  }
}

TEST(TouchControls, StickDeflectsUpToFullAndSettlesOnRelease) {
  TouchControls c = laidOut(1920, 1080);
  const auto& g = c.geometry();
  ASSERT_TRUE(c.pointerDown(1, g.moveCentre));
  EXPECT_FLOAT_EQ(glm::length(c.stick()), 0.f);
  c.pointerMove(1, g.moveCentre + Vec2(g.moveRadius * 0.5f, 0.f));
  EXPECT_NEAR(c.stick().x, 0.5f, 1e-5f);
  c.pointerMove(1, g.moveCentre + Vec2(0.f, g.moveRadius * 3.f));
  EXPECT_NEAR(c.stick().y, 1.f, 1e-5f);
  EXPECT_NEAR(glm::length(c.stick()), 1.f, 1e-5f);
  EXPECT_TRUE(c.stickHeld());
  c.pointerUp(1);
  EXPECT_FALSE(c.stickHeld());
  EXPECT_FLOAT_EQ(glm::length(c.stick()), 0.f);
}

TEST(TouchControls, StickFollowsAFingerThatLandsAwayFromIt) {
  TouchControls c = laidOut(1920, 1080);
  Vec2 elsewhere{600.f, 700.f};
  ASSERT_TRUE(c.pointerDown(1, elsewhere));
  EXPECT_EQ(c.stickBase(), elsewhere);
  EXPECT_FLOAT_EQ(glm::length(c.stick()), 0.f);
  // A second finger on the left cannot take the stick over.
  EXPECT_FALSE(c.pointerDown(2, {300.f, 300.f}));
  c.pointerUp(1);
  EXPECT_EQ(c.stickBase(), c.geometry().moveCentre);
}

TEST(TouchControls, FingersHoldFireAndLookTogether) {
  TouchControls c = laidOut(1920, 1080);
  const auto& g = c.geometry();
  ASSERT_TRUE(c.pointerDown(1, g.fireCentre));
  ASSERT_TRUE(c.pointerDown(2, {1200.f, 700.f}));
  c.pointerMove(2, {1240.f, 690.f});
  c.pointerMove(2, {1260.f, 700.f});
  EXPECT_TRUE(c.fireHeld());
  EXPECT_FALSE(c.shootHeld());
  Vec2 look = c.takeLook();
  EXPECT_NEAR(look.x, 60.f, 1e-4f);
  EXPECT_NEAR(look.y, 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(glm::length(c.takeLook()), 0.f);
  // Sliding off the button keeps it held until the finger lifts.
  c.pointerMove(1, {900.f, 900.f});
  EXPECT_TRUE(c.fireHeld());
  c.pointerUp(1);
  EXPECT_FALSE(c.fireHeld());
  c.releaseAll();
  EXPECT_FALSE(c.owns(2));
}

TEST(TouchControls, LookMotionIsInReferencePixelsAtAnySize) {
  TouchControls c = laidOut(960, 540);  // half the reference height
  ASSERT_TRUE(c.pointerDown(0, {700.f, 300.f}));
  c.pointerMove(0, {710.f, 305.f});
  Vec2 look = c.takeLook();
  EXPECT_NEAR(look.x, 20.f, 1e-4f);
  EXPECT_NEAR(look.y, 10.f, 1e-4f);
}

TEST(TouchControls, TwoFingersOnTheLookAreaPinchInsteadOfTurning) {
  TouchControls c = laidOut(1920, 1080);
  ASSERT_TRUE(c.pointerDown(1, {1200.f, 600.f}));
  ASSERT_TRUE(c.pointerDown(2, {1300.f, 600.f}));
  c.pointerMove(2, {1400.f, 600.f});  // twice as far apart
  EXPECT_NEAR(c.takePinch(), 1.f, 1e-5f);
  c.pointerMove(1, {1300.f, 600.f});  // halfway back
  EXPECT_NEAR(c.takePinch(), -1.f, 1e-5f);
  EXPECT_FLOAT_EQ(glm::length(c.takeLook()), 0.f);
  c.pointerUp(2);
  c.pointerMove(1, {1310.f, 600.f});  // one finger turns again
  EXPECT_NEAR(c.takeLook().x, 10.f, 1e-4f);
  EXPECT_FLOAT_EQ(c.takePinch(), 0.f);
}

TEST(TouchControls, HoldBreathSitsBesideFireAndIsHeldByAFinger) {
  for (auto [w, h] : {std::pair{1920.f, 1080.f}, {2340.f, 1080.f}, {1440.f, 1080.f}}) {
    TouchControls c = laidOut(w, h);
    const auto& g = c.geometry();
    EXPECT_EQ(c.partAt(g.breathCentre), Part::Breath);
    EXPECT_GT(glm::length(g.breathCentre - g.fireCentre), g.breathRadius + g.fireRadius);
    EXPECT_LT(g.breathCentre.x + g.breathRadius, w);
    ASSERT_TRUE(c.pointerDown(3, g.breathCentre));
    EXPECT_TRUE(c.breathHeld());
    c.pointerUp(3);
    EXPECT_FALSE(c.breathHeld());
  }
}

TEST(TouchControls, HiddenButtonLetsGoAndTakesNoPointer) {
  TouchControls c = laidOut(1920, 1080);
  const auto& g = c.geometry();
  ASSERT_TRUE(c.pointerDown(1, g.shootCentre));
  c.setShown(Part::Shoot, false);
  EXPECT_FALSE(c.shootHeld());
  EXPECT_FALSE(c.owns(1));
  EXPECT_NE(c.partAt(g.shootCentre), Part::Shoot);
  c.setShown(Part::Shoot, true);
  EXPECT_EQ(c.partAt(g.shootCentre), Part::Shoot);
}

}  // namespace
}  // namespace sniper
