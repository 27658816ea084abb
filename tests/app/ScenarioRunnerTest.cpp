// The scenario runner: parsing, checks that pass and fail, and malformed
// files rejected before anything runs.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "support/TestScene.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Ui.h"

namespace sniper {
namespace {

// The script that the scenarios press. Its operations leave traces each kind of check can read: a
// label text, a log line, a time scale and a delayed scene change.
class Counter : public ScriptOf<Counter> {
 public:
  static constexpr std::string_view kClass = "Counter";
  static void describe(Operations<Counter>& ops) {
    ops("bump", &Counter::bump);
    ops("pause", &Counter::pause);
  }
  // An argument of 0 counts as one step, which is what a press without a number relies on. In the
  // flow below, a bare press adds 1 and the next adds 5, giving "count 6".
  void bump(int by) {
    count += by == 0 ? 1 : by;
    label->text = "count " + std::to_string(count);
    engine().log().info("bumped to " + std::to_string(count));
  }
  // Stops game time, and with it the delayed load that onStart has set up.
  void pause() { world().setTimeScale(0.0); }
  // One second of game time after the start the scene changes by itself, which gives until-scene
  // something to wait for.
  void onStart() override { invoke([this] { world().loadScene("scenario.b"); }, 1.0); }
  int count = 0;
  // Set by the scene builder, and needed before the first bump, which writes through it.
  Ref<Text> label;
};

// Gives the paths Canvas/Label and Canvas/Hidden that the scenarios name. Hidden starts inactive
// so that expect-active can be tested for false as well as true.
const test::TestScene scenarioAScene{"scenario.a", [](World& w) {
  auto& canvas = w.create("Canvas");
  auto& label = w.create("Label", &canvas);
  auto& text = label.add<Text>("count 0");
  auto& hidden = w.create("Hidden", &canvas);
  hidden.setActive(false);
  canvas.add<Counter>().label = &text;
}};
// Holds no Counter, so no further load is scheduled and the scene stays once reached.
const test::TestScene scenarioBScene{"scenario.b", [](World& w) { w.create("B"); }};

// The code is 0 when every line passed, 1 when a line failed while running and 2 when the text was
// rejected beforehand.
struct Outcome {
  int code;
  std::string out, err;
};

// Builds a new engine for each scenario, so keys, scenes and game time do not carry over from one
// to the next.
Outcome run(std::string_view text) {
  Engine engine;
  std::ostringstream out, err;
  int code = runScenario(engine, text, out, err);
  return {code, out.str(), err.str()};
}

// Expected text works with or without quotes. The same words pass expect-log and then
// expect-no-log, so a line that has been matched no longer counts for the later check. The pause
// comes last because it also freezes the scene change due after one second.
TEST(ScenarioRunnerTest, PlaysAFlowWithEveryCoreCheck) {
  Outcome r = run(R"(# a comment
load scenario.a
expect-scene scenario.a
expect-text Canvas/Label "count 0"
press bump
press Counter.bump 5        # trailing comment
expect-text Canvas/Label count 6
expect-log bumped to 6
expect-no-log bumped to 6
expect-active Canvas/Hidden false
expect-active Canvas true
set-key name string two words
expect-key name two words
set-key level int 7
expect-key level 7
set-key vol float 0.25
expect-key vol 0.25
expect-no-key missing
press pause
expect-timescale 0
frames 2
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// In the first run the load comes after 1 s, inside the limit of 2 s. In the second the game is
// paused, so the load never comes due, yet the wait still ends: its limit cannot be counted in
// scaled time, which stands still.
TEST(ScenarioRunnerTest, UntilSceneFollowsGameTime) {
  EXPECT_EQ(run("load scenario.a\nuntil-scene scenario.b 2\nexpect-scene scenario.b\n").code, 0);
  Outcome paused = run("load scenario.a\npress pause\nuntil-scene scenario.b 1\n");
  EXPECT_EQ(paused.code, 1);
  EXPECT_NE(paused.err.find("line 3: expected scene 'scenario.b' within 1 s, got 'scenario.a'"),
            std::string::npos)
      << paused.err;
}

// These texts are well formed and fail only when a line runs, hence exit 1. That includes an
// unregistered scene name, which is looked up at its load and not during parsing. In the first row
// the line after the failing one would fail too, but the message looked for belongs to the earlier
// line.
TEST(ScenarioRunnerTest, FirstFailedCheckNamesItsLineAndStops) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"load scenario.a\nexpect-text Canvas/Label wrong\nexpect-scene nowhere\n",
       "line 2: expected text 'wrong' on Canvas/Label, got 'count 0'"},
      {"load scenario.a\nexpect-key level 3\n", "line 2: expected level = 3, got no key"},
      {"load nowhere\n", "line 1: expected a registered scene, got 'nowhere'"},
      {"load scenario.a\npress nothing\n", "line 2: expected an active script with operation 'nothing'"},
      {"load scenario.a\nexpect-active Canvas/Missing true\n", "line 2: expected object 'Canvas/Missing', got none"},
      {"load scenario.a\nexpect-log never logged\n", "line 2: expected a log line containing 'never logged'"},
  };
  for (const auto& c : cases) {
    Outcome r = run(c.text);
    EXPECT_EQ(r.code, 1) << c.text;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(ScenarioRunnerTest, MalformedFilesExitTwoBeforeAnythingRuns) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"load scenario.a\n\nfly away\n", "line 3: unknown command 'fly'"},
      {"frames\n", "line 1: usage: frames N"},
      {"frames 1 2\n", "line 1: usage: frames N"},
      {"expect-text \"open quote\n", "line 1: unterminated quote"},
      // Argument values are checked up front too, not when their line runs.
      {"frames 1\nframes abc\n", "line 2: expected an integer for N, got 'abc'"},
      {"frames 1\nseconds 1e999\n", "line 2: expected a number for S"},
      {"until-scene mainmenu soon\n", "expected a number for MAX_SECONDS"},
      {"expect-active Canvas maybe\n", "expected one of true|false, got 'maybe'"},
      {"set-key coinsvalue long 5\n", "expected one of int|float|string"},
      {"frames 1\nset-key coinsvalue int 3000000000\n", "line 2: expected a 32-bit integer"},
      {"set-key speed float fast\n", "expected a number, got 'fast'"},
      {"expect-timescale slow\n", "expected a number for SCALE"},
      // Values the commands would refuse when their line runs, and values
      // that would keep a run going for ever.
      {"frames 2\nframes -1\n", "line 2: expected N from 0 to 10000000, got '-1'"},
      {"frames 20000000\n", "expected N from 0 to 10000000"},
      {"frames 1\nseconds -1\n", "line 2: expected S from 0 to 1e6 seconds, got '-1'"},
      {"seconds 1e300\n", "expected S from 0 to 1e6 seconds"},
      {"until-scene mainmenu 1e7\n", "expected MAX_SECONDS from 0 to 1e6 seconds"},
      {"frames 1\naxis Joystick Move X abc\n", "line 2: expected a number as the axis value, got 'abc'"},
      {"axis Fire\n", "expected a name and a value"},
      {"frames 1\nset-health -1\n", "line 2: expected a health of 0 or more, got '-1'"},
      {"frames 1\nhurt-from-enemy 0\n", "line 2: expected a damage above 0, got '0'"},
      {"frames 1\nhurt-from-enemy lots\n", "line 2: expected a number for DAMAGE, got 'lots'"},
      {"frames 1\nframe-time 1e-300\n", "line 2: expected seconds from 0.0001 to 1, got '1e-300'"},
      {"frames 1\nfinger-down 100 Fire\n", "line 2: expected a finger number from 0 to 99"},
      {"frames 1\nkey-tap -1\n", "line 2: expected CODE from 0 to 2147483647, got '-1'"},
      {"expect-load-requests winscene -2\n", "expected COUNT from 0 to"},
  };
  for (const auto& c : cases) {
    // The engine is made here instead of through run(), because its frame count is needed after
    // the scenario returns.
    Engine engine;
    std::ostringstream out, err;
    EXPECT_EQ(runScenario(engine, c.text, out, err), 2) << c.text;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(engine.clock().frameCount, 0u) << "nothing ran";
  }
}

// A scenario that asks for more frames than a run may step stops at the line
// that would go past it, instead of running for hours.
TEST(ScenarioRunnerTest, RunPastTheFrameBudgetStopsAtThatLine) {
  // The first line takes 40 of the 100 frames. The last one overruns as long as the half second
  // takes 21 to 60 frames; at 60 frames a second it takes 30, so 70 are used and 30 remain for a
  // line that wants 40.
  Engine engine;
  std::ostringstream out, err;
  // The budget scaled down from the real 10^7 frames.
  EXPECT_EQ(runScenario(engine, "frames 40\nseconds 0.5\nframes 40\n", out, err, 100), 1);
  EXPECT_NE(err.str().find("line 3: expected the scenario to end within 100 frames"),
            std::string::npos)
      << err.str();
  // Exactly 100 means the last line ran until the budget was used up, and was not refused as a
  // whole beforehand.
  EXPECT_EQ(engine.clock().frameCount, 100u);
}

}  // namespace
}  // namespace sniper
