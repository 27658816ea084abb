// Panel switcher: newest wins across main-menu visits, the opening panels,
// the accept / decline / quit controls, and a registration that never
// reaches into another engine.
#include <gtest/gtest.h>

#include "menus/MainMenuSubManager.h"
#include "menus/MenuTestSupport.h"

namespace sniper {
namespace {

// Follows the panel switcher through scene loads, its privacy controls and separate engines.
// Instance is asked per engine, and a second menu visit must replace the switcher that was kept
// from the first. The control tests open the menu, press a button and read panels, sounds and
// saved keys.
class MainMenuSubManagerTest : public test::MenuFixture {};

TEST_F(MainMenuSubManagerTest, TwoMenuVisitsLeaveOneNewerSwitcher) {
  open("mainmenu");
  MainMenuSubManager* first = MainMenuSubManager::Instance(engine);
  ASSERT_NE(first, nullptr);
  // The reference turns false once its target is destroyed, so the first switcher can be checked
  // after later loads without touching the raw pointer.
  Ref<MainMenuSubManager> firstRef(first);
  open("gunselection");
  // It survives the shop, its panels gone with the menu.
  EXPECT_TRUE(firstRef);
  open("mainmenu");
  EXPECT_FALSE(firstRef);
  auto all = world().findAll<MainMenuSubManager>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], MainMenuSubManager::Instance(engine));
  EXPECT_TRUE(all[0]->object().keptAcrossLoads());
}

TEST_F(MainMenuSubManagerTest, OpensOnTheMainAndRewardPanels) {
  open("mainmenu");
  EXPECT_TRUE(shown("Canvas/MainPanel"));
  EXPECT_TRUE(shown("Canvas/MainPanel/DailyRewardPanel"));
  EXPECT_TRUE(shown("Canvas/MainPanel/TimeRewardPanel"));
  EXPECT_FALSE(shown("Canvas/LoginPanel"));
}

TEST_F(MainMenuSubManagerTest, DeclineWarnsQuitQuitsAcceptOpensLoginWithoutRecording) {
  open("mainmenu");
  auto mark = audio().mark();
  press("DeclinedPrivacyPolicy");
  EXPECT_TRUE(shown("Canvas/PrivacyPolicy/Warning"));
  EXPECT_EQ(played(mark, "btnclick"), 1);

  mark = audio().mark();
  press("AcceptPrivacyPolicy");
  EXPECT_TRUE(shown("Canvas/LoginPanel"));
  // shown looks at the whole parent chain, so the two reward panels also count as hidden when
  // MainPanel is.
  for (const char* p : {"Canvas/PrivacyPolicy", "Canvas/MainPanel", "Canvas/MainPanel/DailyRewardPanel",
                        "Canvas/MainPanel/TimeRewardPanel"})
    EXPECT_FALSE(shown(p)) << p;
  EXPECT_EQ(played(mark, "claim"), 1);
  EXPECT_EQ(key(keys::privacyvalue), -999);  // only the menu's own notice records it

  press("QuitGameOnDeclinedPrivacyPolicy");
  EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MainMenuSubManagerTest, RestartReloadsTheActiveScene) {
  open("mainmenu");
  press("Restart");
  frame();
  // The active scene was already the menu, so its name alone could not show a reload; the request
  // list is checked too.
  EXPECT_EQ(world().loadRequests().back(), "mainmenu");
  EXPECT_EQ(world().activeSceneName(), "mainmenu");
}

TEST_F(MainMenuSubManagerTest, AFreshEngineHasNoSwitcherOfAnEarlierOne) {
  {
    // The inner scope destroys this engine before the fixture's engine is asked, so a leftover
    // shared instance would be caught.
    Engine other;
    other.world().loadSceneNow("mainmenu");
    other.step();
    ASSERT_NE(MainMenuSubManager::Instance(other), nullptr);
  }
  EXPECT_EQ(MainMenuSubManager::Instance(engine), nullptr);
  open("mainmenu");
  ASSERT_NE(MainMenuSubManager::Instance(engine), nullptr);
  EXPECT_EQ(&MainMenuSubManager::Instance(engine)->engine(), &engine);
}

}  // namespace
}  // namespace sniper
