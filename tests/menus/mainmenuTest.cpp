// Main menu on the real scene: fresh-install screens, the privacy and name
// flow (empty name included), the start-up with a stored name or without,
// and the buttons that leave the menu.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "menus/mainmenu.h"
#include "platform/core/SceneLoader.h"
#include "support/CaseName.h"

namespace sniper {
namespace {

class MainMenuTest : public test::MenuFixture {};

TEST_F(MainMenuTest, FreshInstallShowsLevelOneNoCoinsNoNameAndThePrivacyNotice) {
  open("mainmenu");
  EXPECT_EQ(text("Canvas/MainPanel/Header/LevelNo"), "1");
  EXPECT_FLOAT_EQ(find("Canvas/MainPanel/Header/LevelSlider")->get<Slider>()->value, 6.f);
  EXPECT_EQ(text("Canvas/MainPanel/Header/Coins"), "0");
  EXPECT_EQ(text("Canvas/MainPanel/Header/PlayerName"), "");
  EXPECT_TRUE(shown("Canvas/PrivacyPolicy"));
  EXPECT_FALSE(shown("Canvas/NameDialog"));
  // The start-up writes back what it read, so the keys exist afterwards.
  EXPECT_EQ(key(keys::levelvalue), 1);
  EXPECT_EQ(key(keys::coinsvalue), 0);
  // The name key stays absent rather than becoming an empty string. The difference matters later:
  // an absent name brings up the name dialog, a stored empty one does not.
  EXPECT_FALSE(store().getString(keys::username));
}

TEST_F(MainMenuTest, PrivacyThenNameThenWelcomeForOneSecond) {
  open("mainmenu");
  // Marked after the scene has opened, so sounds played by the opening itself stay out of the
  // counts below.
  const auto mark = audio().mark();
  ASSERT_TRUE(press("Oncontinueclick"));
  EXPECT_EQ(key(keys::privacyvalue), 1);
  EXPECT_FALSE(shown("Canvas/PrivacyPolicy"));
  EXPECT_TRUE(shown("Canvas/NameDialog"));
  auto* confirm = find("Canvas/NameDialog/Confirm")->get<Button>();
  EXPECT_FALSE(confirm->interactable);

  find("Canvas/NameDialog/NameField")->get<InputField>()->type("Hawk");
  // Typing alone stores the name, before Confirm is clicked.
  // TypedNameIsKeptWhenTheDialogIsLeftUnconfirmed relies on the same step.
  EXPECT_EQ(store().getString(keys::username).value_or("?"), "Hawk");
  EXPECT_TRUE(confirm->interactable);
  ASSERT_TRUE(confirm->click());
  EXPECT_FALSE(shown("Canvas/NameDialog"));
  EXPECT_TRUE(shown("Canvas/WelcomeDialog"));
  EXPECT_EQ(text("Canvas/WelcomeDialog/Name"), "Hawk");
  EXPECT_EQ(text("Canvas/MainPanel/Header/PlayerName"), "Hawk");
  EXPECT_EQ(played(mark, "welcome"), 1);
  EXPECT_EQ(played(mark, "btnclick"), 2);  // continue, confirm

  // The two waits bracket the one second: the dialog is still up at 0.9 s and gone by 1.1 s.
  seconds(0.9);
  EXPECT_TRUE(shown("Canvas/WelcomeDialog"));
  seconds(0.2);
  EXPECT_FALSE(shown("Canvas/WelcomeDialog"));
}

TEST_F(MainMenuTest, EmptyNameIsAcceptedAndShownEmpty) {
  open("mainmenu");
  press("Oncontinueclick");
  // Submitting the untouched field stores an empty string and enables Confirm. The "absent"
  // fallback below tells that stored empty name from a key that was not written at all.
  find("Canvas/NameDialog/NameField")->get<InputField>()->submit();
  EXPECT_EQ(store().getString(keys::username).value_or("absent"), "");
  EXPECT_TRUE(find("Canvas/NameDialog/Confirm")->get<Button>()->click());
  EXPECT_TRUE(shown("Canvas/WelcomeDialog"));
  EXPECT_EQ(text("Canvas/WelcomeDialog/Name"), "");
}

// The first two fields are the saved state before the scene opens, the last two the visibility
// expected of each dialog after it. A null name and an empty name are different states here.
struct StartCase {
  int privacy;
  const char* name;  // nullptr: none stored
  bool notice;
  bool nameDialog;
};

class MainMenuStartTest : public test::MenuFixture,
                          public ::testing::WithParamInterface<StartCase> {};

TEST_P(MainMenuStartTest, ShowsNoticeAndNameDialogByTheSavedFlags) {
  const StartCase c = GetParam();
  store().setInt(keys::privacyvalue, c.privacy);
  // A null name skips the write and leaves the key absent. That is what separates {1, nullptr},
  // which expects the name dialog, from {1, ""}, which expects none.
  if (c.name) store().setString(keys::username, c.name);
  open("mainmenu");
  EXPECT_EQ(shown("Canvas/PrivacyPolicy"), c.notice);
  EXPECT_EQ(shown("Canvas/NameDialog"), c.nameDialog);
  EXPECT_EQ(text("Canvas/MainPanel/Header/PlayerName"), c.name ? c.name : "");
}

// The last row has neither consent nor a name and expects the notice alone: the name dialog waits
// until the notice has been accepted, as in the privacy flow test above.
INSTANTIATE_TEST_SUITE_P(Flags, MainMenuStartTest,
                         ::testing::Values(StartCase{1, "Hawk", false, false},
                                           StartCase{1, nullptr, false, true},
                                           StartCase{1, "", false, false},
                                           StartCase{0, nullptr, true, false}),
                         [](const auto& i) {
                           // The null check has to come before *n is read. The three endings keep
                           // null, empty and real names apart, since gtest requires unique
                           // parameter names; {1, nullptr} ends in NoName and {1, ""} in
                           // EmptyName.
                           const char* n = i.param.name;
                           return "Privacy" + test::namePart(i.param.privacy) +
                                  (!n ? "NoName" : *n ? "Name" + test::namePart(n) : "EmptyName");
                         });

TEST_F(MainMenuTest, TypedNameIsKeptWhenTheDialogIsLeftUnconfirmed) {
  store().setInt(keys::privacyvalue, 1);
  open("mainmenu");
  ASSERT_TRUE(shown("Canvas/NameDialog"));
  // Confirm is deliberately not clicked. Opening the scene again then has to find "Owl" in the
  // store, which both fills the header and keeps the dialog closed.
  find("Canvas/NameDialog/NameField")->get<InputField>()->type("Owl");
  open("mainmenu");
  EXPECT_FALSE(shown("Canvas/NameDialog"));
  EXPECT_EQ(text("Canvas/MainPanel/Header/PlayerName"), "Owl");
}

TEST_F(MainMenuTest, StartAndShopButtonsGoThroughTheLoader) {
  // With consent and a name stored, neither start-up dialog is up when the shop button is pressed.
  store().setInt(keys::privacyvalue, 1);
  store().setString(keys::username, "Hawk");
  open("mainmenu");
  auto* loader = world().findFirst<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(press("OnShopclick"));
  // The target and the loading screen are set within the press itself, while the scene changes
  // later, so the active scene is checked after a wait.
  EXPECT_EQ(loader->target(), "gunselection");
  EXPECT_TRUE(shown("Canvas/LoadingScreen"));
  seconds(0.5);
  EXPECT_EQ(world().activeSceneName(), "gunselection");
}

TEST_F(MainMenuTest, ShopButtonsOnlyClickWithoutALoader) {
  open("mainmenu");
  // With the loader's object inactive the buttons have nothing to go through, and the menu must
  // still be the active scene after 30 frames. The three presses give two click sounds, so not
  // each of them is heard.
  find("Canvas/SceneLoader")->setActive(false);
  const auto mark = audio().mark();
  press("OnShopclick");
  press("OnInviteclick");
  press("OnStartClick");
  frames(30);
  EXPECT_EQ(played(mark, "btnclick"), 2);
  EXPECT_EQ(world().activeSceneName(), "mainmenu");
}

TEST_F(MainMenuTest, PlayLoadsTheRangeDirectlyAndExternalButtonsUseTheSettings) {
  open("mainmenu");
  press("Onrateusclick");
  press("Onprivacypolicyclick");
  // The list holds the opened addresses in press order, so the rate link comes first and the
  // privacy link second.
  auto& urls = engine.app().openedUrls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], engine.settings().getString("rate.mainmenu"));
  EXPECT_EQ(urls[1], engine.settings().getString("privacy.url"));
  press("OpenAchievementpanel");
  EXPECT_TRUE(shown("Canvas/AchievementPanel"));
  find("Canvas/AchievementPanel/Close")->get<Button>()->click();
  EXPECT_FALSE(shown("Canvas/AchievementPanel"));
  // Play needs just one frame to reach "Game", with its own Loading panel shown at once, whereas
  // the shop button above is given half a second to go through the loader.
  press("OnPlayclick");
  EXPECT_TRUE(shown("Canvas/Loading"));
  frame();
  EXPECT_EQ(world().activeSceneName(), "Game");
}

TEST_F(MainMenuTest, ExitQuits) {
  open("mainmenu");
  press("Onexitclick");
  // Quitting is recorded as a request on the app, so the test can go on and read it.
  EXPECT_TRUE(engine.app().quitRequested());
}

}  // namespace
}  // namespace sniper
