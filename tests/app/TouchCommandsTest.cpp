// The scenario's touch commands press only what a finger could: a button
// whose on-screen control is hidden refuses `tap`, `quick-tap`, `touch-down`
// and `finger-down`, naming the control; the raw commands feed the touch layer regardless.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchInput.h"
#include "support/TestScene.h"

namespace sniper {
namespace {

// Remembers whether "Fire" or "Reload" was ever held down.
class HeldRecorder : public ScriptOf<HeldRecorder> {
 public:
  static constexpr std::string_view kClass = "HeldRecorder";
  static void describe(Operations<HeldRecorder>&) {}
  void onFrame() override {
    auto& touch = engine().service<TouchInput>();
    if (touch.held("Fire")) engine().log().info("Fire held");
    if (touch.held("Reload")) engine().log().info("Reload held");
  }
};

const test::TestScene touchScene{"touch.hidden", [](World& w) {
  auto& canvas = w.create("Canvas");
  auto& controls = w.create("Controls", &canvas);
  w.create("Fire", &controls).setActive(false);  // the window's stand-in
  auto& reload = w.create("Reload", &controls);
  reload.add<TouchButton>("Reload");
  reload.setActive(false);
  canvas.add<HeldRecorder>();
}};

struct Case {
  const char* line;
  int code;
  const char* said;  // in the error, or logged by the scene
};

TEST(TouchCommandsTest, HiddenControlsCannotBePressed) {
  const Case cases[] = {
      {"tap Fire", 1, "line 2: expected the on-screen control 'Fire' to be shown, got it hidden (Canvas/Controls/Fire is inactive)"},
      {"touch-down Fire", 1, "'Fire' to be shown"},
      {"tap Reload", 1, "(Canvas/Controls/Reload is inactive)"},
      {"quick-tap Fire", 1, "'Fire' to be shown"},
      {"finger-down 1 Reload", 1, "line 2: expected the on-screen control 'Reload' to be shown"},
      // Lifting a finger needs nothing on screen: the control may have been
      // hidden under it.
      {"finger-up 1 Reload", 0, ""},
      {"raw-touch-tap Fire", 0, "Fire held"},
      {"raw-touch-down Reload", 0, "Reload held"},
      // No control stands for it on screen: keys and the bot feed such names.
      {"tap Jump", 0, ""},
  };
  for (const Case& c : cases) {
    Engine engine;
    std::ostringstream out, err;
    const std::string text = std::string("load touch.hidden\n") + c.line + "\nframes 2\n";
    EXPECT_EQ(runScenario(engine, text, out, err), c.code) << c.line << ": " << err.str();
    if (c.code != 0) {
      EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    } else {
      EXPECT_TRUE(engine.log().containsSince(0, c.said)) << c.line;
    }
  }
}

TEST(TouchCommandsTest, ShownControlIsPressed) {
  Engine engine;
  std::ostringstream out, err;
  ASSERT_EQ(runScenario(engine, "load touch.hidden\n", out, err), 0);
  engine.world().findPath("Canvas/Controls/Fire")->setActive(true);
  EXPECT_EQ(runScenario(engine, "tap Fire\n", out, err), 0) << err.str();
  EXPECT_TRUE(engine.log().containsSince(0, "Fire held"));
}

}  // namespace
}  // namespace sniper
