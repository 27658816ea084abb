// Achievement progress and unlocks: progress stops at the target, an unlock
// happens once with one notice, reports by event advance every achievement
// of that event, unknown ids and headers are errors that change nothing, and
// the banner shows each unlock for a few seconds.
#include <gtest/gtest.h>

#include "platform/components/achievements/Achievements.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class AchievementsTest : public test::SceneFixture {
 protected:
  // Ids follow the list order: ONE is 0, TEN is 1 and WIN is 2. ONE and TEN share the "kill" event
  // so that one report can reach two achievements, while WIN shows that other events are left
  // alone.
  AchievementsTest() {
    auto def = [](std::string header, std::int32_t target, std::string event) {
      AchievementDef d;
      d.header = std::move(header);
      d.target = target;
      d.reward = 100;
      d.event = std::move(event);
      return d;
    };
    achievements().setList({def("ONE", 1, "kill"), def("TEN", 10, "kill"), def("WIN", 3, "win")});
  }
  Achievements& achievements() { return engine.service<Achievements>(); }
};

TEST_F(AchievementsTest, ProgressStopsAtTheTargetAndUnlocksOnce) {
  EXPECT_EQ(achievements().list()[2].id, 2);
  EXPECT_TRUE(achievements().addProgress(1, 4));
  EXPECT_FALSE(achievements().unlocked(1));
  // 4 + 255 would make 259, but progress stops at the target of 10. The call still returns true
  // although only 6 of the 255 were needed.
  EXPECT_TRUE(achievements().addProgress("TEN", 255));
  EXPECT_EQ(achievements().progress(1), 10);
  EXPECT_TRUE(achievements().unlocked(1));
  EXPECT_EQ(store().getInt(Achievements::unlockedKey(1), 0), 1);
  achievements().addProgress(achievements().list()[1], 1);  // already unlocked: no change
  EXPECT_EQ(achievements().progress(1), 10);
  // Taking a notice removes it, so the second call finds nothing. The further progress added after
  // the unlock has queued no second notice.
  EXPECT_EQ(achievements().takeUnlockNotice(), 1);
  EXPECT_EQ(achievements().takeUnlockNotice(), std::nullopt);
}

TEST_F(AchievementsTest, AReportAdvancesEveryAchievementOfItsEvent) {
  EXPECT_EQ(achievements().report("kill"), 2);
  // The result counts the achievements tied to the event, not those that moved: ONE is already
  // full at 1 of 1, yet the answer is still 2.
  EXPECT_EQ(achievements().report("kill"), 2);
  EXPECT_TRUE(achievements().unlocked(0));
  EXPECT_EQ(achievements().progress(0), 1);
  EXPECT_EQ(achievements().progress(1), 2);
  EXPECT_EQ(achievements().progress(2), 0);
  EXPECT_EQ(achievements().report("jump"), 0);
}

TEST_F(AchievementsTest, UnknownIdsAndHeadersChangeNothing) {
  const auto mark = log().mark();
  const auto revision = achievements().revision();
  // Valid ids here are 0 to 2, so 3 is the first one past the end and -1 lies just below the
  // start.
  EXPECT_FALSE(achievements().addProgress(3, 1));
  EXPECT_FALSE(achievements().addProgress(-1, 1));
  EXPECT_FALSE(achievements().addProgress("NOPE", 1));
  EXPECT_EQ(achievements().find(3), nullptr);
  EXPECT_TRUE(log().containsSince(mark, "achievement 3 does not exist", LogChannel::Error));
  EXPECT_TRUE(log().containsSince(mark, "'NOPE'", LogChannel::Error));
  // An unchanged revision and an empty store show that the rejected calls altered neither the
  // progress in memory nor the saved keys.
  EXPECT_EQ(achievements().revision(), revision);
  EXPECT_TRUE(store().dump().empty());
}

TEST_F(AchievementsTest, TheBannerShowsEachUnlockInTurn) {
  GameObject& canvas = spawn("Canvas");
  GameObject& holder = spawn("Unlock", &canvas);
  auto& notice = holder.add<AchievementUnlockNotice>();
  GameObject& banner = spawn("Banner", &holder);
  notice.banner = banner;
  notice.text = &banner.add<Text>();
  // The component sits on the holder, not on the banner, so hiding the banner leaves the
  // component's own object active to show it again.
  banner.setActive(false);
  frame();
  EXPECT_FALSE(banner.activeSelf());

  // An amount of 10 fills ONE (target 1) and TEN (target 10) in a single call, which queues two
  // notices at once.
  achievements().report("kill", 10);  // unlocks ONE and TEN
  frame();
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_NE(notice.text->text.find("ONE"), std::string::npos);
  // Each wait runs just past one showing. After the first, TEN has taken over from ONE with the
  // banner still up; after the second, nothing is queued and the banner goes off.
  seconds(notice.showSeconds + 0.1);
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_NE(notice.text->text.find("TEN"), std::string::npos);
  seconds(notice.showSeconds + 0.1);
  EXPECT_FALSE(banner.activeSelf());
}

}  // namespace
}  // namespace sniper
