// Video in front of an offer that pays at once: a button bound through the
// gate pays only after a video went on screen, once per video, and shows the
// no-video panel otherwise.
#include "ads/RewardedVideoGate.h"

#include <gtest/gtest.h>

#include "ads/AdsTestScene.h"

namespace sniper {
namespace {

// An offer that pays the moment its operation runs, as the shops' video
// coins, the level unlock, the double coins and the revive do.
class InstantOffer : public ScriptOf<InstantOffer> {
 public:
  static constexpr std::string_view kClass = "InstantOffer";
  static void describe(Operations<InstantOffer>& ops) { ops("Pay", &InstantOffer::Pay); }
  void Pay(const std::string& arg) { paid.push_back(arg); }
  std::vector<std::string> paid;
};

class RewardedVideoGateTest : public test::AdsFixture {
 protected:
  void SetUp() override {
    startManager();
    BuildBatch batch(world());
    offer = &spawn("Offer").add<InstantOffer>();
    novideo = &spawn("NoVideoAvailable");
    novideo->setActive(false);
    button = &spawn("VideoButton").add<Button>();
    button->onClick.push_back({Ref<Script>(offer), "Pay", "direct"});
    gate = &bindRewardedOffer(*button, *offer, "Pay", "2", novideo);
  }
  InstantOffer* offer = nullptr;
  GameObject* novideo = nullptr;
  Button* button = nullptr;
  RewardedVideoGate* gate = nullptr;
};

TEST_F(RewardedVideoGateTest, PaysOnlyAfterAVideoWentOnScreen) {
  world().setTimeScale(0.0);  // a frozen offer, like the time-up panel
  button->click();
  EXPECT_TRUE(offer->paid.empty()) << "no video yet, and the old binding is gone";
  EXPECT_TRUE(novideo->activeSelf());
  EXPECT_DOUBLE_EQ(world().timeScale(), 0.0);

  waitForLoads();
  button->click();
  button->click();
  EXPECT_EQ(offer->paid, std::vector<std::string>{"2"});
  EXPECT_DOUBLE_EQ(world().timeScale(), 1.0);
  EXPECT_EQ(ads().showing()->format, AdFormat::Rewarded);
}

TEST_F(RewardedVideoGateTest, AGateThatCannotPayKeepsTheVideo) {
  AdsManager_GT::Loadvideoads(engine);
  waitForLoads();
  gate->operation = "Payy";
  button->click();
  EXPECT_TRUE(log().containsSince(0, "InstantOffer has no operation 'Payy'", LogChannel::Error));
  EXPECT_TRUE(shared().Myrewardads->isLoaded());
  EXPECT_FALSE(ads().showing());
}

}  // namespace
}  // namespace sniper
