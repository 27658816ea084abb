// The game's input bindings name what the mission really has: the script
// that reads the on-screen controls, the stand-ins of its fire buttons, the
// operations its keys press, and the touch names its input hub reads.
#include "content/GameInputBindings.h"

#include <gtest/gtest.h>

#include "level/InputControl.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Ui.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class GameInputBindingsTest : public test::SceneFixture {
 protected:
  GameInputBindingsTest() {
    store().setInt(keys::levelvalue1, 1);
    load(scenes::gameplay);
    seconds(4.0);  // past the intro camera: the player has the controls
  }
  bool someScriptAnswers(const std::string& operation) {
    for (Script* s : world().scripts())
      if (s && s->operations().find(operation)) return true;
    return false;
  }
  GameObject* findNamed(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (GameObject* c : root.children())
      if (GameObject* found = findNamed(*c, name)) return found;
    return nullptr;
  }
  const InputBindings b = gameInputBindings();
};

TEST_F(GameInputBindingsTest, TheMissionHasWhatTheBindingsName) {
  bool reader = false;
  for (Script* s : world().scripts()) reader |= s && s->className() == b.controlsReader;
  EXPECT_TRUE(reader) << b.controlsReader;
  for (const auto& press : b.presses) {
    bool any = false;
    for (const std::string& op : press.operations) any |= someScriptAnswers(op);
    EXPECT_TRUE(any) << press.operations.front();
  }
  EXPECT_TRUE(someScriptAnswers(b.pauseOperation));
  EXPECT_TRUE(someScriptAnswers(b.resumeOperation));
  GameObject* canvas = find(b.canvasRoot);
  ASSERT_NE(canvas, nullptr) << b.canvasRoot;
  ASSERT_EQ(b.fireButtons.size(), 2u) << "the big FIRE button, then the final shot's";
  for (const auto& fire : b.fireButtons) EXPECT_NE(findNamed(*canvas, fire.standIn), nullptr) << fire.standIn;
}

TEST_F(GameInputBindingsTest, TheKeysAndAxesReachTheInputHub) {
  InputControl* hub = world().findFirst<InputControl>();
  ASSERT_NE(hub, nullptr);
  TouchInput& touch = engine.service<TouchInput>();
  for (const auto& kb : b.keyButtons) touch.setButton(kb.button, kb.button != "Right");
  touch.setAxis(b.moveY, 1.f);
  touch.setAxis(b.lookX, 0.25f);
  touch.setAxis(b.scroll, 1.f);
  touch.setButton(b.fireButtons[0].button, true);
  frame();
  EXPECT_TRUE(hub->leftHold);
  EXPECT_TRUE(hub->forwardHold);
  EXPECT_TRUE(hub->backHold);
  EXPECT_FALSE(hub->rightHold);
  EXPECT_TRUE(hub->reloadPress);
  EXPECT_TRUE(hub->selectWeap1Press);
  EXPECT_TRUE(hub->selectWeap0Press);
  EXPECT_GT(hub->moveStick().y, 0.f);
  EXPECT_FLOAT_EQ(hub->lookX, 0.25f);
  EXPECT_GT(hub->mouseWheel, 0.f);
  EXPECT_TRUE(hub->fireHold);
}

// The range's set: its reader is the rig, FIRE's stand-in is on its canvas,
// Esc's operation is answered, and the window feeds only fingers there.
class RangeInputBindingsTest : public test::SceneFixture {};

TEST_F(RangeInputBindingsTest, TheRangeHasWhatItsBindingsName) {
  ASSERT_TRUE(load("Game"));
  frames(2);
  const InputBindings b = rangeInputBindings();
  EXPECT_FALSE(b.mouseThroughTouchLayer);
  bool reader = false;
  for (Script* s : world().scripts()) reader |= s && s->className() == b.controlsReader;
  EXPECT_TRUE(reader) << b.controlsReader;
  EXPECT_TRUE(world().press(b.pauseOperation));
  ASSERT_EQ(b.fireButtons.size(), 1u);
  GameObject* fire = find(b.canvasRoot + "/Controls/" + b.fireButtons[0].standIn);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->get<Widget>(), nullptr);
  // The missions' set comes first: the window falls back on it.
  const auto sets = inputBindingSets();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].controlsReader, gameInputBindings().controlsReader);
  EXPECT_EQ(sets[1].controlsReader, b.controlsReader);
}

}  // namespace
}  // namespace sniper
