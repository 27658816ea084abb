// Interstitial caller: every showing of its panel asks for an interstitial,
// and each ask replaces the manager's interstitial for the next time.
#include "ads/AdsCaller.h"

#include <gtest/gtest.h>

#include "ads/AdsTestScene.h"

namespace sniper {
namespace {

class AdsCallerTest : public test::AdsFixture {};

TEST_F(AdsCallerTest, EveryShowingOfThePanelShowsAnInterstitial) {
  startManager();
  GameObject* panel = nullptr;
  {
    BuildBatch batch(world());
    panel = &spawn("MissionFailed");
    panel->setActive(false);
    addAdsCaller(*panel);
  }
  waitForLoads();
  auto loaded = shared().interstitial;
  panel->setActive(true);
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(ads().showing()->format, AdFormat::Interstitial);
  EXPECT_NE(shared().interstitial, loaded);

  seconds(ads().showDuration() + 0.1);
  panel->setActive(false);
  waitForLoads();
  panel->setActive(true);
  EXPECT_EQ(ads().showing()->format, AdFormat::Interstitial);
  EXPECT_EQ(ads().showsStarted(), 2);
}

}  // namespace
}  // namespace sniper
