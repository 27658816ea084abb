// Touch buttons: a click gives the touch layer exactly one "went down"
// edge, then lets go; a button hidden right after its click still counts
// the click and is not left held.
#include "platform/input/TouchButton.h"

#include <gtest/gtest.h>

#include "platform/input/TouchInput.h"
#include "platform/ui/Ui.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class TouchButtonTest : public test::SceneFixture {
 protected:
  TouchButtonTest() {
    auto& tap = buttonObject.add<TouchButton>("shoot");
    button.onClick.push_back({Ref<Script>(&tap), "Tap", ""});
    frame();
  }
  TouchInput& touch() { return engine.service<TouchInput>(); }
  GameObject& buttonObject = spawn("SlowMotionButton");
  Button& button = buttonObject.add<Button>();
};

TEST_F(TouchButtonTest, AClickIsOneEdgeThenReleased) {
  ASSERT_TRUE(button.click());
  int downs = 0;
  for (int i = 0; i < 4; ++i) {
    frame();
    downs += touch().wentDown("shoot");
    if (i == 1) {
      EXPECT_TRUE(touch().wentUp("shoot"));
    }
  }
  EXPECT_EQ(downs, 1);
  EXPECT_FALSE(touch().held("shoot"));
}

TEST_F(TouchButtonTest, HidingTheButtonMidTapLetsGo) {
  button.click();
  buttonObject.setActive(false);
  frame();
  EXPECT_TRUE(touch().wentDown("shoot"));  // the click landed before the hide
  frame();
  EXPECT_FALSE(touch().held("shoot"));
  EXPECT_FALSE(button.click());  // a hidden button takes no clicks
}

}  // namespace
}  // namespace sniper
