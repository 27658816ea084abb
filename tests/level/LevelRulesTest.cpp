// Mission number, environment bands and character index.
#include "level/LevelRules.h"

#include <gtest/gtest.h>

namespace sniper {
namespace {

TEST(LevelRulesTest, EnvironmentBands) {
  struct Case {
    int level, env, ambient;
  };
  // Both sides of each edge are listed: 10 and 11, 15 and 16, 20 and 21. A negative level still
  // gets the first band.
  const Case cases[] = {{-3, 0, 0}, {1, 0, 0},  {10, 0, 0}, {11, 1, 1}, {15, 1, 1},
                        {16, 2, 0}, {20, 2, 0}, {21, 3, 0}, {30, 3, 0}};
  for (const auto& c : cases) {
    auto band = environmentBand(c.level);
    // Must be fatal: the next lines read through the band, which is empty for a level past 30.
    ASSERT_TRUE(band) << c.level;
    EXPECT_EQ(band->environment, c.env) << c.level;
    EXPECT_EQ(band->ambient, c.ambient) << c.level;
  }
  EXPECT_FALSE(environmentBand(31));
  EXPECT_FALSE(environmentBand(1000));
}

TEST(LevelRulesTest, SavedLevelsOutsideTheMissionsPlayTheNearestMission) {
  const std::pair<int, int> cases[] = {{1, 1},   {17, 17},  {30, 30},        {31, 30},
                                       {32, 30}, {0, 1},    {-1, 1},         {INT32_MAX, 30},
                                       {INT32_MIN, 1}};
  for (auto [saved, mission] : cases) EXPECT_EQ(missionLevel(saved), mission) << saved;
}

TEST(LevelRulesTest, CharacterIndexOutsideTheModelsIsTheFirst) {
  const std::pair<int, int> cases[] = {{0, 0}, {7, 7}, {8, 0}, {-1, 0}, {INT32_MIN, 0}};
  for (auto [saved, shown] : cases) EXPECT_EQ(characterIndex(saved), shown) << saved;
  // The second argument is the number of models: with 2, index 2 is already past the end, and with
  // 0 the result is still 0.
  EXPECT_EQ(characterIndex(2, 2), 0);
  EXPECT_EQ(characterIndex(0, 0), 0);
}

}  // namespace
}  // namespace sniper
