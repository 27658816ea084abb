// Per-frame forward drive of the bullet.
#include "level/bullettranslate.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Bullets are spawned facing +X and stepped frame by frame, and their world x is read back as the
// distance covered. The checks establish that the step is counted in frames, with neither game
// time nor frame length scaling it.
class BulletTranslateTest : public test::SceneFixture {
 protected:
  GameObject& bullet(float step) {
    GameObject& o = spawn("Bullet");
    o.setEulerAngles({0.f, 90.f, 0.f});  // forward is +X
    o.add<bullettranslate>().translatevalue = step;
    return o;
  }
};

TEST_F(BulletTranslateTest, MovesAlongItsForwardAxisByTheStepEachFrame) {
  GameObject& still = bullet(0.f);
  GameObject& back = bullet(-0.5f);
  GameObject& ahead = bullet(2.f);
  frames(4);
  EXPECT_NEAR(glm::length(still.position()), 0.f, 1e-5f);
  EXPECT_NEAR(back.position().x, -2.f, 1e-4f);
  EXPECT_NEAR(ahead.position().x, 8.f, 1e-4f);
  EXPECT_NEAR(ahead.position().z, 0.f, 1e-4f);
  // Four frames brought it to 8; a full step of 2 makes 10, where a step scaled by game time would
  // add only 0.04.
  world().setTimeScale(0.02);  // slow motion does not slow it
  frame();
  EXPECT_NEAR(ahead.position().x, 10.f, 1e-4f);
}

TEST_F(BulletTranslateTest, ItsSpeedDoublesWithTheFrameRate) {
  GameObject& o = bullet(1.f);
  engine.setFixedFrameTime(1.0 / 30.0);
  seconds(1.0);
  const float at30 = o.position().x;
  o.setPosition(Vec3(0.f));
  engine.setFixedFrameTime(1.0 / 60.0);
  seconds(1.0);
  // About 30 steps against 60; the tolerance of one unit allows a single frame of difference.
  EXPECT_NEAR(o.position().x, 2.f * at30, 1.f);
}

}  // namespace
}  // namespace sniper
