// The touch layer's buttons: every press latched, fingers kept apart by id.
#include "platform/input/TouchInput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class TouchInputTest : public test::SceneFixture {
 protected:
  TouchInput& touch() { return engine.service<TouchInput>(); }

  // Runs "p1 r2 c1" (press, release, finger lifted everywhere, by finger id)
  // on the button, then one frame, and reads the button as one letter:
  // D went down (and held), H held, U went up, - nothing.
  char step(const std::string& events, const std::string& name = "Fire") {
    std::istringstream in(events);
    std::string e;
    while (in >> e) {
      int finger = std::stoi(e.substr(1));
      if (e[0] == 'p') touch().press(name, finger);
      if (e[0] == 'r') touch().release(name, finger);
      if (e[0] == 'c') touch().releaseFinger(finger);
    }
    frame();
    bool held = touch().held(name), down = touch().wentDown(name), up = touch().wentUp(name);
    if (down && held && !up) return 'D';
    if (up && !held && !down) return 'U';
    if (held && !down && !up) return 'H';
    if (!held && !down && !up) return '-';
    return '?';
  }
};

TEST_F(TouchInputTest, EverySequenceOfFingersGivesItsEdgesInOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> frames;  // events before each frame
    std::string seen;                 // one letter per frame
  };
  const Case cases[] = {
      {"press and release in one frame", {"p1 r1", "", ""}, "DU-"},
      {"two presses in one frame", {"p1 r1 p1 r1", "", "", "", ""}, "DUDU-"},
      {"a release with no press", {"r1", ""}, "--"},
      {"another finger's release", {"p1", "r2", "r1"}, "DHU"},
      {"the finger leaves the button", {"p1", "", "c1", ""}, "DHU-"},
      {"two fingers on one button", {"p1", "p2", "r1", "", "r2", ""}, "DHHHU-"},
      {"lift and land again between frames", {"p1", "r1 p1", "", "r1"}, "DUDU"},
      {"the same finger twice", {"p1 p1", "r1", ""}, "DU-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    touch().releaseAll();
    frames(3);
    std::string seen;
    for (const std::string& events : c.frames) seen += step(events);
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(TouchInputTest, FingersOnDifferentButtonsAreKeptApart) {
  TouchInput& t = touch();
  t.press("Fire", 1);
  t.press("Reload", 2);
  t.press("Fire", 3);
  frame();
  EXPECT_TRUE(t.wentDown("Fire"));
  EXPECT_TRUE(t.wentDown("Reload"));
  t.releaseFinger(1);
  t.release("Reload", 2);
  frame();
  EXPECT_TRUE(t.held("Fire"));  // finger 3 still on it
  EXPECT_TRUE(t.wentUp("Reload"));
  t.releaseFinger(3);
  frame();
  EXPECT_TRUE(t.wentUp("Fire"));
}

TEST_F(TouchInputTest, AStalledFrameKeepsTheButtonsTrueState) {
  // Far more taps than the queue keeps: the oldest go, the last one stays.
  for (int i = 0; i < 40; ++i) {
    touch().press("Fire", 1);
    touch().release("Fire", 1);
  }
  touch().press("Fire", 1);
  int downs = 0;
  for (int i = 0; i < 30; ++i) {
    frame();
    downs += touch().wentDown("Fire");
  }
  EXPECT_EQ(downs, static_cast<int>(ButtonLatch::kMaxQueued / 2));
  EXPECT_TRUE(touch().held("Fire"));
}

}  // namespace
}  // namespace sniper
