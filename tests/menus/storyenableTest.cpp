// Story scene: first panel only, and back to the menu after 13 s at normal
// speed whatever time scale the mission left.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "menus/storyenable.h"

namespace sniper {
namespace {

class StoryEnableTest : public test::MenuFixture {};

TEST_F(StoryEnableTest, ReturnsToTheMenuAfterThirteenSecondsEvenFromSlowMotion) {
  world().setTimeScale(0.05);
  open("storyscene");
  EXPECT_DOUBLE_EQ(world().timeScale(), 1.0);
  EXPECT_TRUE(shown("Canvas/StoryPanel1"));
  EXPECT_FALSE(shown("Canvas/StoryPanel2"));
  EXPECT_FALSE(shown("Canvas/StoryPanel3"));
  seconds(12.9);
  EXPECT_EQ(world().activeSceneName(), "storyscene");
  seconds(0.2);
  EXPECT_EQ(world().activeSceneName(), "mainmenu");
}

TEST_F(StoryEnableTest, AnEmptyStoryListStillReturns) {
  {
    BuildBatch batch(world());
    spawn("Story").add<storyenable>();
  }
  seconds(13.1);
  EXPECT_EQ(world().loadRequests(), std::vector<std::string>{"mainmenu"});
}

}  // namespace
}  // namespace sniper
