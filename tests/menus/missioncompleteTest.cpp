// Mission complete: the level step at 14, 15 and 30 in "winscene" and its
// absence elsewhere, the coin credit, the rate-us counter, the buttons, and
// the double-coins decision (once per showing, into the balance).
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "menus/missioncomplete.h"
#include "support/CaseName.h"

namespace sniper {
namespace {

// Drives the mission-complete screen through the saved keys. A test seeds the level, the mission's
// coins, the balance or the counter in the store, then opens "winscene"; by the time open()
// returns, the level step and the coin credit have been done. The counter step follows about a
// second later and the shot sound about two seconds in, so tests move time on before they read
// those. Seeding has to come before open(), because the credit is taken from whatever the store
// holds in that first frame.
class MissionCompleteTest : public test::MenuFixture {
 protected:
  // Reads the label rather than the saved balance, so a test can tell whether the card was redrawn
  // after the key changed.
  std::string coins() { return text("Canvas/Card/Coins"); }
};

struct WinCase {
  int level;
  int nextLevel;
  bool story;
  int bonus;  // a milestone's bonus, paid on its first win
};

class MissionCompleteWinTest : public MissionCompleteTest,
                               public ::testing::WithParamInterface<WinCase> {};

TEST_P(MissionCompleteWinTest, AdvancesTheLevelCreditsCoinsAndShowsTheStoryAfter15And30) {
  const WinCase c = GetParam();
  store().setInt(keys::levelvalue1, c.level);
  store().setInt(keys::collectedcoins, 250);
  store().setInt(keys::coinsvalue, 1000);
  open("winscene");  // a story load happens at the end of this first frame
  EXPECT_EQ(key(keys::levelvalue1), c.nextLevel);
  EXPECT_EQ(key(keys::coinsvalue), 1250 + c.bonus);
  EXPECT_EQ(world().activeSceneName(), c.story ? "storyscene" : "winscene");
  if (!c.story) {
    EXPECT_EQ(coins(), std::to_string(1250 + c.bonus));
  }
  seconds(1.5);
  // The counter step dies with the screen when the story takes over.
  EXPECT_EQ(key(keys::dialogvalue), c.story ? -999 : 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionCompleteWinTest,
                         ::testing::Values(WinCase{1, 2, false, 0}, WinCase{14, 15, false, 0},
                                           WinCase{15, 16, true, 600}, WinCase{29, 30, false, 0},
                                           WinCase{30, 30, true, 1000}),
                         [](const auto& i) { return "Level" + test::namePart(i.param.level); });

TEST_F(MissionCompleteTest, FreshInstallGoesToLevelTwoAndTheSoundsPlayOnTime) {
  // The mark is taken before open() because "success" already plays while the scene opens.
  const auto mark = audio().mark();
  open("winscene");
  // With nothing stored the level counts as 1, so the win moves it to 2.
  EXPECT_EQ(key(keys::levelvalue1), 2);
  EXPECT_EQ(coins(), "0");
  EXPECT_EQ(played(mark, "success"), 1);
  // The two waits bracket the shot: silent at 1.9 s, played once by 2.1 s.
  seconds(1.9);
  EXPECT_EQ(played(mark, "shot"), 0);
  seconds(0.2);
  EXPECT_EQ(played(mark, "shot"), 1);
}

// Outside "winscene" the level never moves, but coins and counter still do.
TEST_F(MissionCompleteTest, InAnotherSceneOnlyTheCoinsAndCounterRun) {
  for (int level : {14, 15, 30}) {
    // All keys are seeded again in each round; otherwise the second round would end with 200 coins
    // and a counter of 2.
    store().setInt(keys::levelvalue1, level);
    store().setInt(keys::collectedcoins, 100);
    store().setInt(keys::coinsvalue, 0);
    store().setInt(keys::dialogvalue, 0);
    missioncomplete* screen;
    {
      BuildBatch batch(world());
      screen = &spawn("Elsewhere").add<missioncomplete>();
    }
    frame();
    seconds(1.1);
    EXPECT_EQ(key(keys::levelvalue1), level);
    EXPECT_EQ(key(keys::coinsvalue), 100);
    EXPECT_EQ(key(keys::dialogvalue), 1);
    // Levels 15 and 30 are in the list, so this also shows that no story is requested outside
    // "winscene".
    EXPECT_TRUE(world().loadRequests().empty());
    world().destroyNow(screen->object());
  }
}

TEST_F(MissionCompleteTest, CreditSaturatesAtTheLargestBalance) {
  store().setInt(keys::coinsvalue, 2147483000);
  store().setInt(keys::collectedcoins, 5000);
  open("winscene");
  // The plain sum would be 2147488000, which is 4353 above the largest 32-bit signed value; the
  // credit stops at that value instead of wrapping to a negative balance.
  EXPECT_EQ(key(keys::coinsvalue), 2147483647);
}

TEST_F(MissionCompleteTest, RateUsDialogOnEveryFourthShowing) {
  // Three showings are already counted, so this one is the fourth.
  store().setInt(keys::dialogvalue, 3);
  open("winscene");
  EXPECT_FALSE(shown("Canvas/RateUsDialog"));
  seconds(1.1);
  EXPECT_TRUE(shown("Canvas/RateUsDialog"));
  EXPECT_EQ(key(keys::dialogvalue), 0);
  press("OnLaterclick");
  EXPECT_FALSE(shown("Canvas/RateUsDialog"));

  // The dialog put the counter back to 0, so a full round of four follows: 1, 2, 3, then the
  // dialog and 0 again.
  for (int showing = 1; showing <= 4; ++showing) {
    // Keeps each win at the step from 1 to 2, away from the levels that load the story.
    store().setInt(keys::levelvalue1, 1);
    open("winscene");
    seconds(1.1);
    EXPECT_EQ(shown("Canvas/RateUsDialog"), showing == 4) << showing;
    EXPECT_EQ(key(keys::dialogvalue), showing == 4 ? 0 : showing);
  }
}

TEST_F(MissionCompleteTest, DoubleCoinsCreditsTheMissionCoinsOnceMore) {
  store().setInt(keys::levelvalue1, 3);
  store().setInt(keys::collectedcoins, 300);
  store().setInt(keys::coinsvalue, 50);
  open("winscene");
  // 50 + 300 from the normal credit; the button then adds the same 300 again for 650.
  EXPECT_EQ(key(keys::coinsvalue), 350);
  press("On2xcoin");
  EXPECT_EQ(key(keys::coinsvalue), 650);
  EXPECT_EQ(coins(), "650");
  EXPECT_FALSE(find("Canvas/Card/DoubleCoins")->get<Button>()->interactable);
  // A repeated press must leave 650, not 950.
  press("On2xcoin");
  EXPECT_EQ(key(keys::coinsvalue), 650);
  // The mission's own tally is left for the next mission to reset.
  EXPECT_EQ(key(keys::collectedcoins), 300);
  // A new showing may double again (its own mission's coins).
  open("winscene");
  // Opening again has credited 300 (650 to 950), and doubling adds another 300.
  press("On2xcoin");
  EXPECT_EQ(key(keys::coinsvalue), 1250);
}

TEST_F(MissionCompleteTest, ButtonsClickThenLoadThroughTheLoaderOrOpenTheRateLink) {
  open("winscene");
  const auto mark = audio().mark();
  // Two handlers whose names differ only in the case of one letter; both open a link and both
  // click.
  press("OnRateUsClick");
  press("OnRateUsclick");
  ASSERT_EQ(engine.app().openedUrls().size(), 2u);
  EXPECT_EQ(engine.app().openedUrls()[0], engine.settings().getString("rate.missions"));
  press("OnHomeClick");
  // Two rate presses and the home press make three clicks.
  EXPECT_EQ(played(mark, "btnclick"), 3);
  seconds(0.5);
  EXPECT_EQ(world().activeSceneName(), "mainmenu");
}

TEST_F(MissionCompleteTest, NextAndRetryOnlyClickWithoutALoader) {
  open("winscene");
  // Without an active loader the buttons have nothing to hand the scene change to, but the click
  // sound must still play.
  find("Canvas/SceneLoader")->setActive(false);
  const auto mark = audio().mark();
  press("OnNextClick");
  press("OnRetryClick");
  // Gives a load that was wrongly started time to show before the scene is checked.
  frames(30);
  EXPECT_EQ(played(mark, "btnclick"), 2);
  EXPECT_EQ(world().activeSceneName(), "winscene");
}

}  // namespace
}  // namespace sniper
