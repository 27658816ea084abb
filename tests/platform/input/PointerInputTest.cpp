// Pointer and keyboard edges, named axes and the pointer lock.
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Feeds raw pointer and key events to the input service and checks what it reports after each
// frame. Events given between frames become visible at the next frame(), so the tests send input
// first, step, and then read. Edges, motion and scroll belong to a single frame, while held state
// lasts until a release is seen. The pointer lock is the exception and reads back at once.
class PointerInputTest : public test::SceneFixture {
 protected:
  PointerInput& in() { return engine.service<PointerInput>(); }
};

TEST_F(PointerInputTest, ButtonEdgesLastOneFrame) {
  auto& p = in();
  p.setButton(PointerInput::kPrimaryButton, true);
  frame();
  EXPECT_TRUE(p.buttonWentDown(PointerInput::kPrimaryButton));
  EXPECT_TRUE(p.button(PointerInput::kPrimaryButton));
  frame();
  EXPECT_FALSE(p.buttonWentDown(PointerInput::kPrimaryButton));
  EXPECT_TRUE(p.button(PointerInput::kPrimaryButton));
  p.setButton(PointerInput::kPrimaryButton, false);
  frame();
  EXPECT_TRUE(p.buttonWentUp(PointerInput::kPrimaryButton));
  EXPECT_FALSE(p.button(PointerInput::kPrimaryButton));
  frame();
  EXPECT_FALSE(p.buttonWentUp(PointerInput::kPrimaryButton));
}

// Both events arrive before one frame. The press is shown first and the release is held back to
// the next frame, so code that polls once per frame can't miss the click.
TEST_F(PointerInputTest, QuickClickBetweenFramesStillCounts) {
  auto& p = in();
  p.setButton(PointerInput::kSecondaryButton, true);
  p.setButton(PointerInput::kSecondaryButton, false);
  frame();
  EXPECT_TRUE(p.buttonWentDown(PointerInput::kSecondaryButton));
  EXPECT_TRUE(p.button(PointerInput::kSecondaryButton));
  frame();
  EXPECT_TRUE(p.buttonWentUp(PointerInput::kSecondaryButton));
  EXPECT_FALSE(p.button(PointerInput::kSecondaryButton));
  EXPECT_FALSE(p.buttonWentDown(PointerInput::kSecondaryButton));
}

TEST_F(PointerInputTest, KeysDriveHorizontalAndVerticalRaw) {
  auto& p = in();
  struct Case {
    std::vector<int> keys;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{'D'}, 1.f, 0.f},
      {{'A', PointerInput::kKeyUp}, -1.f, 1.f},
      {{'A', 'D', 'S'}, 0.f, -1.f},
      {{}, 0.f, 0.f},
  };
  for (const auto& c : cases) {
    // Clears the previous row's keys. A 'D' left from the first row would cancel the 'A' of the
    // second and give 0 instead of -1.
    p.releaseAll();
    for (int k : c.keys) p.setKey(k, true);
    frame();
    EXPECT_FLOAT_EQ(p.axisRaw("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(p.axisRaw("Vertical"), c.vertical);
  }
  p.setKey(PointerInput::kKeySpace, true);
  frame();
  EXPECT_TRUE(p.key(PointerInput::kKeySpace));
  EXPECT_TRUE(p.keyWentDown(PointerInput::kKeySpace));
}

TEST_F(PointerInputTest, MotionAndScrollAreThisFramesAndMouseAxesSmooth) {
  auto& p = in();
  p.addPointerMotion(30.f, -10.f);
  p.addPointerMotion(10.f, 0.f);
  p.addScroll(2.f);
  frame();
  // Motion within a frame adds up before scaling: 30 + 10 = 40 pixels.
  EXPECT_FLOAT_EQ(p.axisRaw("Mouse X"), 40.f * PointerInput::kMotionPerPixel);
  EXPECT_FLOAT_EQ(p.axisRaw("Mouse Y"), -10.f * PointerInput::kMotionPerPixel);
  EXPECT_GT(p.axis("Mouse X"), 0.f);
  EXPECT_LT(p.axis("Mouse X"), p.axisRaw("Mouse X"));
  EXPECT_FLOAT_EQ(p.scrollDelta(), 2.f);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(p.axisRaw("Mouse X"), 0.f);
  // The comparison leaves practically no room around zero, so the smoothed value has to reach it
  // and not just keep shrinking.
  EXPECT_FLOAT_EQ(p.axis("Mouse X"), 0.f);
  EXPECT_FLOAT_EQ(p.scrollDelta(), 0.f);
  EXPECT_FLOAT_EQ(p.axis("No Such Axis"), 0.f);
}

TEST_F(PointerInputTest, PointerLockIsAskedFor) {
  EXPECT_FALSE(in().pointerLocked());
  in().setPointerLocked(true);
  EXPECT_TRUE(in().pointerLocked());
}

}  // namespace
}  // namespace sniper
