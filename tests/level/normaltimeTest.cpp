// Time scale back to 1 on an object's first activation only.
#include "level/normaltime.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class NormalTimeTest : public test::SceneFixture {};

TEST_F(NormalTimeTest, FirstShowingRestoresFullSpeedOnce) {
  GameObject& panel = spawn("Panel");
  panel.setActive(false);
  panel.add<normaltime>();
  world().setTimeScale(0.02);
  frame();
  EXPECT_EQ(world().timeScale(), 0.02);
  panel.setActive(true);
  frame();
  EXPECT_EQ(world().timeScale(), 1.0);
  panel.setActive(false);
  world().setTimeScale(0.02);
  panel.setActive(true);
  frames(3);
  EXPECT_EQ(world().timeScale(), 0.02);
}

}  // namespace
}  // namespace sniper
