// Level selection on the real main menu: page by the highest unlocked level,
// locks and the locked sound, choosing across pages, unlocking up to and past
// 30, paging at the ends, and the newest-mission button inside 1..30.
#include <gtest/gtest.h>

#include <string>

#include "menus/LevelSelection.h"
#include "menus/MenuTestSupport.h"
#include "support/CaseName.h"

namespace sniper {
namespace {

// Opens the real main menu with a chosen saved progress, presses buttons by handler name and reads
// the result from the level buttons' lock and marker objects, the saved keys and the sounds. Two
// saved values are kept apart throughout: the highest unlocked level, which decides page and
// locks, and the chosen level, which changes only by a choice. openPanel() must run first, as it
// loads the scene and finds the script that the checks use.
std::string levelPath(int level) {
  // Pages hold ten levels and are numbered from 1: level 10 gives 9 / 10 + 1 = 1, level 11 gives
  // 10 / 10 + 1 = 2.
  const int page = (level - 1) / 10 + 1;
  return "Canvas/MissionPanel/Chapter" + std::to_string(page) + "/Level" + std::to_string(level);
}

class LevelSelectionTest : public test::MenuFixture {
 protected:
  // Opens the menu with "levelvalue" at `unlocked` and shows the panel.
  void openPanel(int unlocked) {
    // Zero writes nothing: the key stays absent on a fresh store, or keeps what an earlier visit
    // saved.
    if (unlocked > 0) store().setInt(keys::levelvalue, unlocked);
    store().setInt(keys::privacyvalue, 1);
    store().setString(keys::username, "Hawk");
    open("mainmenu");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(press("OnMissionclick"));
    frame();
    select = world().findFirst<LevelSelection>();
    ASSERT_NE(select, nullptr);
  }
  // Reads the object's own flag, not its parents', so levels on a hidden page can be checked too.
  bool locked(int level) { return find(levelPath(level) + "/Lock")->activeSelf(); }
  bool marked(int level) { return find(levelPath(level) + "/Selected")->activeSelf(); }
  // Looks at all thirty levels, so a marker left behind on a page out of view is counted as well.
  int markedCount() {
    int n = 0;
    for (int l = 1; l <= 30; ++l) n += marked(l);
    return n;
  }
  bool pageShown(int page) {
    // `page` counts from 0 like the script's own index, while the object names count from 1.
    return find("Canvas/MissionPanel/Chapter" + std::to_string(page + 1))->activeSelf();
  }
  bool unlockShown() { return find("Canvas/MissionPanel/UnlockVideo")->activeSelf(); }
  LevelSelection* select = nullptr;
};

TEST_F(LevelSelectionTest, FreshInstallOpensOnlyLevelOneAndLevelTwoSoundsLocked) {
  // Slowed down beforehand to show that opening the menu brings back full speed.
  world().setTimeScale(0.25);
  openPanel(0);
  EXPECT_DOUBLE_EQ(world().timeScale(), 1.0);
  EXPECT_TRUE(pageShown(0));
  EXPECT_FALSE(pageShown(1));
  EXPECT_FALSE(locked(1));
  for (int l = 2; l <= 30; ++l) EXPECT_TRUE(locked(l)) << l;
  EXPECT_TRUE(marked(1));
  EXPECT_EQ(markedCount(), 1);
  EXPECT_TRUE(unlockShown());
  EXPECT_EQ(key(keys::levelvalue1), -999);  // highlighted, not chosen

  // Marked after the panel has opened, so only the press on the locked level is counted.
  const auto mark = audio().mark();
  const auto logMark = log().mark();
  press("Onlevelclick", "2");
  EXPECT_EQ(played(mark, "locked"), 1);
  EXPECT_EQ(played(mark, "btnclick"), 0);
  EXPECT_TRUE(log().containsSince(logMark, "checkrun"));
  EXPECT_EQ(key(keys::levelvalue1), -999);
  EXPECT_TRUE(marked(1));
}

// One saved level, the page it should open (from 0) and the level that should carry the marker.
// The cases sit on both sides of each page edge: 10 and 11, 20 and 21, 30 and 31.
struct PageCase {
  int unlocked;
  int page;
  int marker;
};

class LevelSelectionPageTest : public LevelSelectionTest,
                               public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelSelectionPageTest, ShowsThePageAndMarkerOfTheNewestLevel) {
  const PageCase c = GetParam();
  openPanel(c.unlocked);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(pageShown(p), p == c.page) << "page " << p;
  EXPECT_TRUE(marked(c.marker));
  EXPECT_EQ(markedCount(), 1);
  // Progress can be saved as 31, but there are only thirty buttons to open.
  const int open = c.unlocked < 30 ? c.unlocked : 30;
  for (int l = 1; l <= 30; ++l) EXPECT_EQ(locked(l), l > open) << l;
  // A panel opened at 30 still offers the unlock; from 31 on it is gone.
  EXPECT_EQ(unlockShown(), c.unlocked <= 30);
  EXPECT_EQ(key(keys::levelvalue), c.unlocked);
}

// Past 30 every mission is open and the last one carries the marker.
INSTANTIATE_TEST_SUITE_P(Unlocked, LevelSelectionPageTest,
                         ::testing::Values(PageCase{10, 0, 10}, PageCase{11, 1, 11},
                                           PageCase{20, 1, 20}, PageCase{21, 2, 21},
                                           PageCase{30, 2, 30}, PageCase{31, 2, 30}),
                         [](const auto& i) { return "Unlocked" + test::namePart(i.param.unlocked); });

// A saved level past 31 cannot be reached by play: it reads as the default
// level 1, says so, and the first page is shown.
TEST_F(LevelSelectionTest, UnlockedLevelPastThirtyOneReadsAsLevelOne) {
  openPanel(5000);
  EXPECT_TRUE(pageShown(0));
  EXPECT_TRUE(marked(1));
  EXPECT_EQ(key(keys::levelvalue), 1);
  EXPECT_TRUE(log().containsSince(0, "saved key 'levelvalue' holds 5000", LogChannel::Error));
}

TEST_F(LevelSelectionTest, OnlyTheLastChosenLevelKeepsItsMarkerAcrossPages) {
  openPanel(20);
  const auto mark = audio().mark();
  press("Onlevelclick", "3");
  EXPECT_EQ(key(keys::levelvalue1), 3);
  press("Onlevelclick", "17");  // on the page shown at start
  EXPECT_EQ(key(keys::levelvalue1), 17);
  press("OnPreviousClick");
  EXPECT_TRUE(pageShown(0));
  press("Onlevelclick", "4");  // a page other than the start page
  EXPECT_EQ(key(keys::levelvalue1), 4);
  // Level 17 is not on the page in view now. Its marker has to return and the one on level 4 has
  // to go.
  press("Onlevelclick", "17");
  EXPECT_TRUE(marked(17));
  EXPECT_EQ(markedCount(), 1);
  EXPECT_EQ(played(mark, "btnclick"), 5);  // four choices and a page turn
}

TEST_F(LevelSelectionTest, ButtonNumbersOutsideTheListChangeNothing) {
  // With all thirty levels open, a refusal can only come from the number and not from a lock.
  openPanel(30);
  const auto mark = audio().mark();
  for (const char* n : {"0", "31", "-1"}) press("Onlevelclick", n);
  EXPECT_EQ(key(keys::levelvalue1), -999);
  EXPECT_TRUE(marked(30));
  EXPECT_EQ(played(mark, "btnclick") + played(mark, "locked"), 0);
}

// The saved level before and after one unlock, and whether the unlock control is still shown
// afterwards.
struct UnlockCase {
  int unlocked;
  int after;
  bool controlShown;
};

class LevelSelectionUnlockTest : public LevelSelectionTest,
                                 public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelSelectionUnlockTest, OneUnlockOpensTheNextLevelAndHidesTheControlAtThirty) {
  const UnlockCase c = GetParam();
  openPanel(c.unlocked);
  // Chooses level 1 first, so that a marker or choice moved by the unlock would show.
  press("Onlevelclick", "1");
  press("OnUnlockwatchvideoclick");
  EXPECT_EQ(key(keys::levelvalue), c.after);
  for (int l = 1; l <= 30; ++l) EXPECT_EQ(locked(l), l > c.after) << l;
  EXPECT_EQ(unlockShown(), c.controlShown);
  EXPECT_TRUE(marked(1));  // the unlock neither moves the marker
  EXPECT_EQ(key(keys::levelvalue1), 1);  // nor chooses
}

// Reaching 30 hides the control at once, unlike a panel that is opened at 30. Unlocking from there
// still raises the saved level to 31.
INSTANTIATE_TEST_SUITE_P(Unlocks, LevelSelectionUnlockTest,
                         ::testing::Values(UnlockCase{1, 2, true}, UnlockCase{28, 29, true},
                                           UnlockCase{29, 30, false},
                                           UnlockCase{30, 31, false}),
                         [](const auto& i) { return "Unlocked" + test::namePart(i.param.unlocked); });

TEST_F(LevelSelectionTest, UnlockPastThirtyStaysHiddenAtTheNextStart) {
  openPanel(30);
  press("OnUnlockwatchvideoclick");
  // Zero leaves the store alone, so this second start reads the 31 saved by the unlock.
  openPanel(0);
  EXPECT_EQ(key(keys::levelvalue), 31);
  EXPECT_FALSE(unlockShown());
}

TEST_F(LevelSelectionTest, PagingStopsAtBothEndsButAlwaysClicks) {
  openPanel(1);
  const auto mark = audio().mark();
  press("OnPreviousClick");
  EXPECT_TRUE(pageShown(0));
  press("OnNextclick");
  press("OnNextclick");
  // The third press has no page left to turn to; it still clicks, which makes four sounds for two
  // page turns.
  press("OnNextclick");
  EXPECT_TRUE(pageShown(2));
  EXPECT_FALSE(pageShown(1));
  EXPECT_EQ(select->nextpreviousvalue, 2);
  EXPECT_EQ(played(mark, "btnclick"), 4);
}

struct NewestCase {
  int unlocked;  // 0: key absent
  int mission;
};

class LevelSelectionNewestTest : public LevelSelectionTest,
                                 public ::testing::WithParamInterface<NewestCase> {};

TEST_P(LevelSelectionNewestTest, NewestMissionButtonAsksOnlyForMissionsOneToThirty) {
  const NewestCase c = GetParam();
  // An earlier choice that matches none of the expected missions, so the button has to replace it.
  store().setInt(keys::levelvalue1, 3);
  openPanel(c.unlocked);
  press("OnNext");
  EXPECT_EQ(key(keys::levelvalue1), c.mission);
  EXPECT_TRUE(shown("Canvas/Loading"));
}

// 31 is cut to the last mission, 30. 1000 is beyond what can be saved by play, so it reads as
// level 1 and asks for mission 1.
INSTANTIATE_TEST_SUITE_P(Newest, LevelSelectionNewestTest,
                         ::testing::Values(NewestCase{8, 8}, NewestCase{30, 30},
                                           NewestCase{31, 30}, NewestCase{1000, 1}),
                         [](const auto& i) { return "Unlocked" + test::namePart(i.param.unlocked); });

TEST_F(LevelSelectionTest, BackHidesThePanelAndReopeningKeepsItsState) {
  openPanel(20);
  press("Onlevelclick", "12");
  // Moves from the start page to the third one, so the page seen after reopening is not simply the
  // one a fresh start would show.
  press("OnNextclick");
  press("Onback");
  EXPECT_FALSE(shown("Canvas/MissionPanel"));
  store().setInt(keys::levelvalue, 5);  // not read again in this visit
  press("OnMissionclick");
  frame();
  EXPECT_TRUE(pageShown(2));
  EXPECT_TRUE(marked(12));
  EXPECT_FALSE(locked(20));
}

}  // namespace
}  // namespace sniper
