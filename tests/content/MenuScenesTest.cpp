// The menu scenes as built: every scene's UI under a root "Canvas", every
// widget with a rect on the screen, every bound operation present on its
// script; and end to end the newcomer's road (fresh save, privacy, name,
// level selection, mission 1, mission complete, mission 2) and a shop round
// (buy and equip character 2 and rifle 2).
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "level/EquippedRifle.h"
#include "level/GamePlay.h"
#include "platform/components/ads/AdsService.h"
#include "platform/components/fps/Weapon.h"
#include "platform/components/fps/WeaponList.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/UiLayout.h"

namespace sniper {
namespace {

// Only scenes listed here get their rects and bindings walked, so a new menu scene has to be added
// by hand to be covered.
const char* const kMenuScenes[] = {"mainmenu", "winscene", "storyscene", "gunselection",
                                   "characterselection", "loading"};

// The two helpers recurse through a loaded scene: walk visits an object and its children, and
// hands every binding it meets to checkBinding together with the object's path, so that a failure
// names the widget.
class MenuScenesTest : public test::MenuFixture {
 protected:
  // The ASSERT leaves only this helper, so a missing target is reported and the walk goes on to
  // the next binding. It also guards the dereference in the lookup that follows.
  void checkBinding(const UiBinding& b, const std::string& where) {
    Script* target = b.target.get();
    ASSERT_NE(target, nullptr) << where << " is bound to a missing script";
    EXPECT_NE(target->operations().find(b.operation), nullptr)
        << where << ": " << target->className() << " has no operation " << b.operation;
  }
  // Components are held by their base type, so each one is tried against every kind of interest.
  // The casts are independent: a Button that is also a Widget gets both its rect and its bindings
  // checked.
  void walk(GameObject& o) {
    for (const auto& c : o.components()) {
      if (auto* w = dynamic_cast<Widget*>(c.get())) {
        // A size of its own, or a share of the screen (a stretched panel).
        const ScreenRect r = UiLayout(1920.f, 1080.f).place(w->rect);
        EXPECT_GT(r.w, 0.f) << o.path();
        EXPECT_GT(r.h, 0.f) << o.path();
        // Half a pixel of slack on each side lets a panel that fills the screen pass despite float
        // rounding, while a widget whose right edge lands at 1921 fails.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= 1920.5f && r.y + r.h <= 1080.5f)
            << o.path() << " lies off the reference screen";
        EXPECT_EQ(o.root()->name(), "Canvas") << "widget outside the canvas: " << o.path();
      }
      if (auto* b = dynamic_cast<Button*>(c.get()))
        for (const auto& bind : b->onClick) checkBinding(bind, o.path());
      if (auto* s = dynamic_cast<Slider*>(c.get()))
        for (const auto& bind : s->onValueChanged) checkBinding(bind, o.path());
      if (auto* f = dynamic_cast<InputField*>(c.get())) {
        for (const auto& bind : f->onValueChanged) checkBinding(bind, o.path());
        for (const auto& bind : f->onEndEdit) checkBinding(bind, o.path());
      }
    }
    for (GameObject* child : o.children()) walk(*child);
  }
};

TEST_F(MenuScenesTest, WidgetsSitUnderTheCanvasWithRectsAndLiveBindings) {
  for (const char* scene : kMenuScenes) {
    SCOPED_TRACE(scene);
    open(scene);
    ASSERT_NE(find("Canvas"), nullptr);
    // Every root is walked, not just the canvas; otherwise the check that a widget's root is named
    // Canvas could never fail.
    for (GameObject* r : world().roots()) walk(*r);
  }
}

TEST_F(MenuScenesTest, ScenesThatLoadThroughTheLoaderCarryOne) {
  for (const char* scene : {"mainmenu", "winscene", "gunselection", "characterselection"}) {
    SCOPED_TRACE(scene);
    open(scene);
    auto* loader = world().findFirst<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    // Both references are asserted before use, as the next check dereferences loadingScreen. That
    // screen has to start hidden, or it would cover the menu before any load begins.
    ASSERT_TRUE(loader->progressBar);
    ASSERT_TRUE(loader->loadingScreen);
    EXPECT_FALSE(loader->loadingScreen->activeSelf());
  }
}

TEST_F(MenuScenesTest, NewcomerGoesFromAFreshSaveToMissionOne) {
  // Nothing is stored beforehand, so the privacy dialog comes up first. Each click below opens the
  // way for the next step, which is why the clicks are asserted in this order.
  open("mainmenu");
  ASSERT_TRUE(shown("Canvas/PrivacyPolicy"));
  ASSERT_TRUE(find("Canvas/PrivacyPolicy/Continue")->get<Button>()->click());
  ASSERT_TRUE(shown("Canvas/NameDialog"));
  find("Canvas/NameDialog/NameField")->get<InputField>()->type("Viper");
  ASSERT_TRUE(find("Canvas/NameDialog/Confirm")->get<Button>()->click());
  // Within 1.1 seconds of confirming, the welcome dialog must be down and the header must show the
  // typed name.
  seconds(1.1);
  EXPECT_FALSE(shown("Canvas/WelcomeDialog"));
  EXPECT_EQ(text("Canvas/MainPanel/Header/PlayerName"), "Viper");

  ASSERT_TRUE(find("Canvas/MainPanel/Missions")->get<Button>()->click());
  frame();
  ASSERT_TRUE(find("Canvas/MissionPanel/Chapter1/Level1")->get<Button>()->click());
  EXPECT_EQ(key(keys::levelvalue1), 1);
  ASSERT_TRUE(find("Canvas/MissionPanel/Play")->get<Button>()->click());
  EXPECT_TRUE(shown("Canvas/LoadingScreen"));
  seconds(1.0);
  EXPECT_EQ(world().activeSceneName(), "gameplay");
  // Starting the mission must leave the selected level alone; only the win screen moves it on.
  EXPECT_EQ(key(keys::levelvalue1), 1);
  // Back from a won mission (the win is the mission's own tests' job).
  store().setInt(keys::collectedcoins, 150);
  // Opening the win screen does the bookkeeping: the level goes from 1 to 2, and the 150 collected
  // coins are added to a balance of 0. Next then starts whichever mission is selected.
  open("winscene");
  EXPECT_EQ(key(keys::levelvalue1), 2);
  EXPECT_EQ(key(keys::coinsvalue), 150);
  ASSERT_TRUE(find("Canvas/Card/Next")->get<Button>()->click());
  seconds(1.0);
  EXPECT_EQ(world().activeSceneName(), "gameplay");
}

TEST_F(MenuScenesTest, TheSecondCharacterAndRifleBoughtAndEquippedAreTheNextMissions) {
  // The balance covers both purchases with coins to spare: 2000 - 500 for the character - 800 for
  // the rifle leaves 700. The privacy and name entries are stored up front so that the test starts
  // at the main panel.
  store().setInt(keys::coinsvalue, 2000);
  store().setInt(keys::privacyvalue, 1);
  store().setString(keys::username, "Viper");
  open("mainmenu");
  ASSERT_TRUE(find("Canvas/MainPanel/Characters")->get<Button>()->click());
  seconds(0.5);
  ASSERT_EQ(world().activeSceneName(), "characterselection");
  frame();
  find("Canvas/Next")->get<Button>()->click();
  ASSERT_TRUE(find("Canvas/Buy")->get<Button>()->click());
  ASSERT_TRUE(find("Canvas/Equip")->get<Button>()->click());
  // The equipped value counts from 0, so the second character is 1, whereas the ownership key
  // takes the number counted from 1 and holds 1 once bought. The rifle's two keys below follow the
  // same pattern.
  EXPECT_EQ(key(keys::charactervalue), 1);
  EXPECT_EQ(key(keys::character(2)), 1);
  find("Canvas/Back")->get<Button>()->click();
  seconds(0.5);
  ASSERT_EQ(world().activeSceneName(), "mainmenu");
  frame();
  EXPECT_TRUE(find("CharacterHolder/Character2")->activeSelf());

  ASSERT_TRUE(find("Canvas/MainPanel/Shop")->get<Button>()->click());
  seconds(0.5);
  ASSERT_EQ(world().activeSceneName(), "gunselection");
  frame();
  find("Canvas/Next")->get<Button>()->click();
  ASSERT_TRUE(find("Canvas/Buy")->get<Button>()->click());
  ASSERT_TRUE(find("Canvas/Equip")->get<Button>()->click());
  EXPECT_EQ(key(keys::gunvalue), 1);
  EXPECT_EQ(key(keys::gun(2)), 1);
  EXPECT_EQ(key(keys::coinsvalue), 2000 - 500 - 800);
  EXPECT_EQ(text("Canvas/Equip/Label"), "Equiped");

  // The next mission shows that character and starts with that rifle.
  open("gameplay");
  GamePlay* gp = world().findFirst<GamePlay>();
  ASSERT_NE(gp, nullptr);
  // Exactly one model may be active, so the others are checked to be off as well. Index 1 is the
  // second character.
  for (std::size_t i = 0; i < gp->charactermodels.size(); ++i)
    EXPECT_EQ(gp->charactermodels[i]->activeSelf(), i == 1) << "character " << i + 1;
  WeaponList* weapons = world().findFirst<WeaponList>();
  ASSERT_NE(weapons, nullptr);
  // Shop rifles occupy a run of the weapon list starting at kShopRifleFirst, so the saved value 1
  // is an offset into that run, not a list index.
  EXPECT_EQ(weapons->currentWeapon(), kShopRifleFirst + 1);
  EXPECT_TRUE(weapons->activeWeapon()->object().activeInHierarchy());
}

TEST_F(MenuScenesTest, TheCoinsVideoBesideTheBalancePaysFiftyOnceAVideoWentOnScreen) {
  store().setInt(keys::coinsvalue, 100);
  store().setInt(keys::privacyvalue, 1);
  store().setString(keys::username, "Viper");
  // The ids, latency and fill rate are set before the scene opens. With every request filled after
  // 0.2 seconds, the one second wait below is ample for a video to arrive.
  engine.settings().set("ads.app_id", "app");
  engine.settings().set("ads.rewarded_id", "video");
  engine.service<AdsService>().setLatency(0.2);
  engine.service<AdsService>().setFillRate(1.0);
  open("mainmenu");
  Button& button = *find("Canvas/MainPanel/Header/CoinsVideo")->get<Button>();
  // The first press finds no video yet and asks for one; nothing is paid.
  ASSERT_TRUE(button.click());
  EXPECT_EQ(key(keys::coinsvalue), 100);
  seconds(1.0);
  ASSERT_TRUE(button.click());
  // The second press pays 50 on top of 100, and the first press has added nothing to it.
  EXPECT_EQ(key(keys::coinsvalue), 150);
}

}  // namespace
}  // namespace sniper
