// The achievements panel of the main menu: the claim-button rules of its
// entries on the first build and on later showings, the claim through the
// hub, the unlock while the panel is open, the first-wins panel manager,
// the progress handle's three forms, and the milestone bonuses.
#include <gtest/gtest.h>

#include "content/RewardsContent.h"
#include "platform/components/achievements/Achievements.h"
#include "rewards/AchievementElement.h"
#include "rewards/AchievementsManager.h"
#include "rewards/ProgressAchievementHandle.h"
#include "rewards/RewardsTestScene.h"
#include "rewards/achievementcontroller.h"

namespace sniper {
namespace {

class AchievementsPanelTest : public test::RewardsFixture {
 protected:
  Achievements& achievements() { return gameAchievements(engine); }
  void unlock(int id) { achievements().addProgress(id, 255); }
  GameObject& panel() { return *find("Canvas/AchievementPanel"); }
  AchievementListView& list() {
    return *find("Canvas/AchievementPanel/List")->get<AchievementListView>();
  }
  AchievementElement& entry(int id) {
    return *list().entryObject(static_cast<std::size_t>(id))->get<AchievementElement>();
  }
  bool claimShown(int id) { return entry(id).claimButton->object().activeSelf(); }
  void open() {
    press("OpenAchievementsPanel");
    frame();
  }
  void close() {
    press("CloseAchievementsPanel");
    frame();
  }
};

TEST_F(AchievementsPanelTest, FirstBuildOffersEveryUnlockedClaimLaterShowingsHideClaimedOnes) {
  unlock(0);
  unlock(1);
  SavedState(store()).setAchievementClaimed(1, 1);  // claimed in an earlier visit
  loadMenu();
  frame();
  open();
  ASSERT_EQ(list().entryCount(), achievements().list().size());
  for (std::size_t i = 0; i < list().entryCount(); ++i)
    EXPECT_EQ(entry(static_cast<int>(i)).GetAchievementID(), static_cast<int>(i));
  EXPECT_EQ(entry(2).header->text, achievements().list()[2].header);
  EXPECT_EQ(entry(2).rewardText->text, std::to_string(achievements().list()[2].reward));
  EXPECT_EQ(entry(0).state->text, "UNLOCKED");
  EXPECT_EQ(entry(2).state->text, "LOCKED");
  EXPECT_TRUE(claimShown(0));
  EXPECT_TRUE(claimShown(1));  // claimed, yet offered on the first build
  EXPECT_FALSE(claimShown(2));

  // Claiming the unlocked one pays it once; the claimed one pays nothing.
  const std::int32_t reward = achievements().list()[0].reward;
  const auto sounds = audio().mark();
  EXPECT_TRUE(entry(0).claimButton->click());
  EXPECT_EQ(coins(), reward);
  EXPECT_EQ(SavedState(store()).achievementClaimed(0), 1);
  EXPECT_FALSE(claimShown(0));
  EXPECT_EQ(audio().countSince(sounds, "claim"), 1);
  EXPECT_TRUE(entry(1).claimButton->click());
  EXPECT_EQ(coins(), reward);
  EXPECT_FALSE(claimShown(1));

  // A later showing: claimed entries hide their buttons at once.
  unlock(3);
  close();
  open();
  EXPECT_FALSE(claimShown(0));
  EXPECT_FALSE(claimShown(1));
  EXPECT_TRUE(claimShown(3));
  EXPECT_FALSE(claimShown(4));
}

TEST_F(AchievementsPanelTest, AnUnlockWhileThePanelIsOpenOffersItsClaimAndFades) {
  loadMenu();
  open();
  EXPECT_FALSE(claimShown(6));
  ProgressAchievementHandle::Report(engine, achievementevents::finalshot);
  frame();
  EXPECT_TRUE(claimShown(6));
  EXPECT_FALSE(claimShown(7));  // 1 of 15 final shots
  EXPECT_FLOAT_EQ(entry(7).progressBar->value, 1.f / 15.f);
  EXPECT_TRUE(entry(6).object().get<Animator>()->consumeTrigger("Fade"));
}

TEST_F(AchievementsPanelTest, TheFirstPanelManagerStaysASecondRemovesItsScriptOnly) {
  loadMenu();
  GameObject& mainPanel = *find("Canvas/MainPanel");
  AchievementsManager* first = AchievementsManager::Instance(engine);
  GameObject& extra = spawn("ExtraManager");
  extra.add<AchievementsManager>();
  frame();
  EXPECT_EQ(AchievementsManager::Instance(engine), first);
  EXPECT_EQ(extra.get<AchievementsManager>(), nullptr);
  EXPECT_FALSE(extra.destroyed());

  const auto sounds = audio().mark();
  open();
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_FALSE(mainPanel.activeSelf());
  close();
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_TRUE(mainPanel.activeSelf());
  EXPECT_EQ(audio().countSince(sounds, "btnclick"), 2);
}

TEST_F(AchievementsPanelTest, AddProgressByIdAddsExactlyOneThenTheOtherFormsAddOneToo) {
  loadMenu();
  auto& handle = spawn("Handle").add<ProgressAchievementHandle>();
  handle.countProgress = 5;
  handle.AddProgress(1);
  EXPECT_EQ(achievements().progress(1), 1);
  EXPECT_EQ(handle.countProgress, 1);
  handle.AddProgress(achievements().list()[1].header);
  handle.AddProgress(achievements().list()[1]);
  EXPECT_EQ(achievements().progress(1), 3);
  EXPECT_TRUE(press("AddProgress", "4"));  // as a scene event bound by the author
  EXPECT_EQ(achievements().progress(4), 1);

  const auto mark = log().mark();
  EXPECT_EQ(ProgressAchievementHandle::Report(engine, "no-such-event"), 0);
  EXPECT_TRUE(log().containsSince(mark, "'no-such-event'", LogChannel::Error));
}

// The controller pays a milestone's bonus on every activation of its object
// at that level; the content shows that object once per milestone (the
// mission-complete screen's gate, tested with the scenes).
TEST_F(AchievementsPanelTest, MilestoneBonusesArePaidOnEveryActivation) {
  loadMenu();
  EXPECT_EQ(find("Canvas/Milestones"), nullptr) << "the menu must not carry the bonuses";
  GameObject* holder = nullptr;
  {
    BuildBatch batch(world());
    holder = &buildMilestoneNotices(world(), *find("Canvas"));
  }
  GameObject& milestones = *holder;
  auto& controller = *milestones.get<achievementcontroller>();
  struct Case {
    int level;
    std::int32_t bonus;
    int notice;  // -1: none
  };
  for (const Case c : {Case{5, 200, 0}, Case{10, 400, 1}, Case{15, 600, 2}, Case{20, 800, 3},
                       Case{30, 1000, 4}, Case{25, 0, -1}, Case{1, 0, -1}}) {
    SavedState(store()).setLevelvalue1(c.level);
    const std::int32_t before = coins();
    milestones.setActive(false);
    milestones.setActive(true);
    EXPECT_EQ(coins() - before, c.bonus) << "level " << c.level;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(controller.Congratulations[static_cast<std::size_t>(i)]->activeSelf(),
                i == c.notice)
          << "level " << c.level << " notice " << i;
    press("CloseCongratulations");

    milestones.setActive(false);
    milestones.setActive(true);
    EXPECT_EQ(coins() - before, 2 * c.bonus) << "level " << c.level << ", second activation";
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(controller.Congratulations[static_cast<std::size_t>(i)]->activeSelf(), i == c.notice);
    press("CloseCongratulations");
  }
}

}  // namespace
}  // namespace sniper
