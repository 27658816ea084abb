// Sky looks by name.
#include "frontend/SkyTable.h"

#include <gtest/gtest.h>

namespace sniper::skytable {
namespace {

// Looks a sky up by the words in its name, falling back to day, and checks the sun direction of
// each table entry. Word priority matters: forest_day contains two known words and must give
// forest.
TEST(SkyTable, NamesAndTheirWordsFindTheirSky) {
  struct Case {
    const char* name;
    const char* sky;
  };
  const Case cases[] = {
      {"day", "day"},        {"Skybox_Desert", "desert"}, {"SnowSky", "snow"},
      {"winter", "snow"},    {"Night2", "night"},         {"dusk", "sunset"},
      {"forest_day", "forest"}, {"foggy", "overcast"},    {"default", "day"},
      {"", "day"},           {"unheard-of", "day"},
      // The skies the missions and menus name.
      {"DesertTownSky", "desert"}, {"SnowyHillsSky", "snow"}, {"JungleSky", "forest"},
      {"NightCitySky", "night"},   {"menu_dusk", "sunset"},
  };
  for (const auto& c : cases) EXPECT_EQ(lookOf(c.name).name, c.sky) << c.name;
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
