// The on-screen controls: which part a pointer lands on, the stick's
// deflection and the look area's motion.
#include "frontend/TouchControls.h"

#include <gtest/gtest.h>

namespace sniper {
namespace {

using Part = TouchControls::Part;

// Pointers are fed to the controls by id, and the tests read back which part each one holds and
// what it produces. A layout call has to come first, since it places the parts for the screen
// size. The part a pointer lands on keeps it until release, wherever it slides. The stick gives a
// deflection of length 0 to 1, while the look area adds up motion until it is taken.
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
    // Positions are fractions of the screen, with y growing upwards, so this point lies right of
    // centre and clear of the buttons at all three shapes.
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
  // Three radii away would be a deflection of 3; it is cut to length 1 with the direction kept.
  // Half a radius, as above, gives 0.5.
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
  // The stick's base moves to where the finger lands, so landing off centre does not count as a
  // push. Measured from the resting place it would start deflected.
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
  // The two moves add up: (40, -10) and then (20, 10) give (60, 0). Taking the look empties the
  // sum, so a second take returns zero.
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
  // Pointer 2 is still down here, so this shows that releaseAll drops it without a pointerUp.
  c.releaseAll();
  EXPECT_FALSE(c.owns(2));
}

TEST(TouchControls, LookMotionIsInReferencePixelsAtAnySize) {
  TouchControls c = laidOut(960, 540);  // half the reference height
  ASSERT_TRUE(c.pointerDown(0, {700.f, 300.f}));
  // The reference height is 1080, so on a 540 high screen one pixel counts as two: a move of (10,
  // 5) reads as (20, 10).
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

  // A scene without HOLD BREATH (the range): its spot is look area, and
  // hiding it under a finger queues no button release.
  c.takeButtonEvents();
  ASSERT_TRUE(c.pointerDown(2, g.breathCentre));
  c.setShown(Part::Breath, false);
  EXPECT_FALSE(c.breathHeld());
  EXPECT_TRUE(c.takeButtonEvents().empty());
  EXPECT_EQ(c.partAt(g.breathCentre), Part::Look);
}

TEST(TouchControls, EveryButtonPressAndReleaseIsQueuedWithItsPointer) {
  using Ev = TouchControls::ButtonEvent;
  TouchControls c = laidOut(1920, 1080);
  const auto& g = c.geometry();
  // A tap quicker than a frame, a second finger on the same button, a stick
  // and a look drag that are no buttons, and a hidden button letting go.
  c.pointerDown(1, g.fireCentre);
  c.pointerUp(1);
  c.pointerDown(2, g.fireCentre);
  c.pointerDown(3, g.fireCentre);
  c.pointerDown(4, g.moveCentre);
  c.pointerDown(5, {1200.f, 700.f});
  c.pointerDown(6, g.shootCentre);
  c.setShown(Part::Shoot, false);
  c.pointerUp(2);
  c.releaseAll();
  const std::vector<Ev> want = {
      {Part::Fire, 1, true},  {Part::Fire, 1, false}, {Part::Fire, 2, true},
      {Part::Fire, 3, true},  {Part::Shoot, 6, true}, {Part::Shoot, 6, false},
      {Part::Fire, 2, false}, {Part::Fire, 3, false},
  };
  EXPECT_EQ(c.takeButtonEvents(), want);
  EXPECT_TRUE(c.takeButtonEvents().empty());
}

TEST(TouchControls, TheArrangementMirrorsSizesAndMovesTheControls) {
  struct Case {
    const char* what;
    bool leftHanded;
    int size;
    Vec2 fireOffset;  // reference pixels, (0,0) for none
  };
  const Case cases[] = {
      {"right hand, normal", false, 1, {0.f, 0.f}},
      {"left hand", true, 1, {0.f, 0.f}},
      {"large", false, 2, {0.f, 0.f}},
      {"small, left hand", true, 0, {0.f, 0.f}},
      {"fire moved in", false, 1, {-300.f, 0.f}},
      {"fire dragged far off the screen", false, 1, {5000.f, -5000.f}},
  };
  for (auto [w, h] : {std::pair{2340.f, 1080.f}, {1024.f, 768.f}})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << w << "x" << h);
      ControlArrangement a;
      a.leftHanded = c.leftHanded;
      a.setSizeStep(c.size);
      const UiLayout ui(w, h, {}, &a);
      if (c.fireOffset != Vec2(0.f)) a.setOffset("FIRE", ui.shapeKey(), c.fireOffset);
      TouchControls t;
      t.layout(ui, &a);
      const auto& g = t.geometry();
      const float s = ui.scale();
      EXPECT_NEAR(g.fireRadius, 115.f * s * a.controlScale(), 1e-3f);
      EXPECT_EQ(g.fireCentre.x < w / 2, c.leftHanded);
      EXPECT_EQ(g.moveCentre.x > w / 2, c.leftHanded);
      // Every control whole on the screen, and each reachable where it is drawn.
      for (auto part : {Part::MoveStick, Part::Fire, Part::Shoot}) {
        auto [centre, r] = t.circle(part);
        EXPECT_GE(centre.x - r, -1e-3f);
        EXPECT_LE(centre.x + r, w + 1e-3f);
        EXPECT_GE(centre.y - r, -1e-3f);
        EXPECT_LE(centre.y + r, h + 1e-3f);
        EXPECT_EQ(t.partAt(centre), part);
      }
      if (c.fireOffset.x == -300.f) {
        EXPECT_NEAR(g.fireCentre.x, w - 530.f * s, 1e-3f);
      }
      // The look area is on the fire button's side.
      EXPECT_EQ(t.partAt({c.leftHanded ? w * 0.2f : w * 0.8f, h * 0.6f}), Part::Look);
    }
}

TEST(TouchControls, TheEditModeDragsAControlAndReportsTheDrop) {
  ControlArrangement a;
  const UiLayout ui(1920.f, 1080.f, {}, &a);
  TouchControls t;
  t.layout(ui, &a);
  const Vec2 fire = t.geometry().fireCentre;
  a.editing = true;
  t.layout(ui, &a);
  // Presses away from a control do nothing in the edit mode.
  EXPECT_FALSE(t.pointerDown(1, {1200.f, 700.f}));
  ASSERT_TRUE(t.pointerDown(2, fire));
  t.pointerMove(2, fire + Vec2(-100.f, 50.f));
  t.pointerUp(2);
  EXPECT_EQ(a.offset("FIRE", ui.shapeKey()), Vec2(-100.f, 50.f));
  EXPECT_NEAR(t.geometry().fireCentre.x, fire.x - 100.f, 1e-3f);
  const auto drops = t.takeDrops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].control, "FIRE");
  EXPECT_FALSE(drops[0].before);
  // No press reached the touch layer while arranging.
  EXPECT_TRUE(t.takeButtonEvents().empty());
}

}  // namespace
}  // namespace sniper
