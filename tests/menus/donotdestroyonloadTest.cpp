// The keep-alive object: first wins across loads, "Occur" once per later
// copy, and the music it holds is not started twice.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "menus/donotdestroyonload.h"

namespace sniper {
namespace {

class DoNotDestroyOnLoadTest : public test::MenuFixture {};

TEST_F(DoNotDestroyOnLoadTest, LoadingItsSceneTwiceKeepsOnlyTheFirst) {
  const auto logMark = log().mark();
  const auto soundMark = audio().mark();
  open("mainmenu");
  donotdestroyonload* first = donotdestroyonload::d(engine);
  ASSERT_NE(first, nullptr);
  Ref<donotdestroyonload> firstRef(first);
  open("mainmenu");
  auto all = world().findAll<donotdestroyonload>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(firstRef);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(log().countSince(logMark, "Occur"), 1u);
  EXPECT_EQ(played(soundMark, "music"), 1);
}

}  // namespace
}  // namespace sniper
