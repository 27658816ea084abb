// The window's sky looks: found by their exact name only (the scenes' sky
// names reach them through the asset manifest), each with a sun up.
#include "frontend/SkyTable.h"

#include <gtest/gtest.h>

namespace sniper::skytable {
namespace {

TEST(SkyTable, LooksAreFoundByTheirExactNameOnly) {
  for (const auto& s : kSkies) {
    ASSERT_NE(find(s.name), nullptr) << s.name;
    EXPECT_EQ(find(s.name)->name, s.name);
  }
  for (const char* guess : {"Day", "SnowSky", "Night2", "dusk", "", "unheard-of"})
    EXPECT_EQ(find(guess), nullptr) << guess;
  EXPECT_EQ(fallback().name, "day");
}

TEST(SkyTable, EverySkyHasASunAboveTheHorizon) {
  for (const auto& s : kSkies) {
    EXPECT_GT(s.towardsSun.y, 0.f) << s.name;
    // A direction near zero length could still have a positive y, so the length is checked
    // separately.
    EXPECT_GT(glm::length(s.towardsSun), 0.5f) << s.name;
  }
}

}  // namespace
}  // namespace sniper::skytable
