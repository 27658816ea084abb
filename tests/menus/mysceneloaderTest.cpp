// The splash scene with mysceneloader hands over to the menu after 20 s.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"

namespace sniper {
namespace {

class MySceneLoaderTest : public test::MenuFixture {};

TEST_F(MySceneLoaderTest, LoaderSceneReachesTheMenuAfterTwentySeconds) {
  open("loading");
  seconds(19.9);
  EXPECT_EQ(world().activeSceneName(), "loading");
  seconds(0.2);
  EXPECT_EQ(world().activeSceneName(), "mainmenu");
}

}  // namespace
}  // namespace sniper
