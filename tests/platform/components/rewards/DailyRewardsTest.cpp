// Daily streak and timed rewards on a clock the tests move: the streak rules
// over calendar days in local time, claims refused without a payer, and the
// waits of the timed rewards.
#include "platform/components/rewards/DailyRewards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class DailyRewardsTest : public test::SceneFixture {
 protected:
  DailyRewardsTest() {
    // A week that crosses the leap day and a month end.
    clock = std::make_shared<ManualWallClock>(2024, 2, 26, 10, 0);
    rewards().setClock(clock);
    rewards().setTimedRewards({{"CRATE", 30 * 60, 50}, {"CHEST", 8 * 3600, 500}});
    rewards().setHooks(RewardsHooks{
        [this](int day) { paidDays.push_back(day); return true; },
        [this](int index) { paidTimed.push_back(index); return true; }, {}, {}});
  }
  DailyRewards& rewards() { return engine.service<DailyRewards>(); }

  std::shared_ptr<ManualWallClock> clock;
  std::vector<int> paidDays;
  std::vector<int> paidTimed;
};

TEST_F(DailyRewardsTest, StreakFollowsCalendarDaysAndStartsOverAfterDaySevenOrAMissedDay) {
  struct Step {
    double hoursLater;
    bool claimable;
    int day;
  };
  // Each step moves the clock, checks what is offered, and claims when it can.
  const std::vector<Step> steps = {
      {0, true, 1},    // first visit: day 1
      {5, false, 2},   // same day, later: nothing until midnight
      {19, true, 2},   // next morning: day 2
      {24, true, 3},   {24, true, 4},  {24, true, 5},  {24, true, 6},
      {24, true, 7},   // 3 March
      {24, true, 1},   // after day 7 a new week starts: day 8 is never offered
      {24, true, 2},
      {48, true, 1},   // a whole calendar day missed: back to day 1
      {-48, false, 2}, // clock set back before the last claim: nothing
      {47, false, 2},  // still the day of the last claim
      {15, true, 2},   // midnight: the next day has come again
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    clock->advanceHours(steps[i].hoursLater);
    const auto s = rewards().daily();
    EXPECT_EQ(s.claimable, steps[i].claimable) << "step " << i;
    EXPECT_EQ(s.day, steps[i].day) << "step " << i;
    const ClaimResult r = rewards().claimDaily();
    EXPECT_EQ(r.outcome, steps[i].claimable ? ClaimOutcome::Paid : ClaimOutcome::NotReady)
        << "step " << i;
    if (r.outcome == ClaimOutcome::Paid) {
      EXPECT_EQ(r.coins, 100 * steps[i].day);
    }
  }
  EXPECT_EQ(paidDays, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 1, 2}));
}

TEST_F(DailyRewardsTest, ADayIsTheLocalCalendarDayNotTwentyFourHours) {
  // 23:30 local time two hours east of UTC; an hour later is a new local day
  // although the UTC date has not moved.
  auto east = std::make_shared<ManualWallClock>(2024, 12, 31, 23, 30, 120);
  rewards().setClock(east);
  EXPECT_EQ(rewards().claimDaily().outcome, ClaimOutcome::Paid);
  EXPECT_EQ(rewards().daily().secondsToNextDay, 30 * 60);
  east->advanceHours(1);
  const LocalDateTime t = east->local();
  EXPECT_EQ(t.year, 2025);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(rewards().claimDaily().which, 2);
}

TEST_F(DailyRewardsTest, AClaimNoHubPaysStaysOpenAndIsLogged) {
  rewards().setHooks({});
  const auto mark = log().mark();
  EXPECT_EQ(rewards().claimDaily().outcome, ClaimOutcome::NoPayer);
  EXPECT_EQ(rewards().claimTimed(0).outcome, ClaimOutcome::NoPayer);
  EXPECT_TRUE(log().containsSince(mark, "daily reward of day 1 not claimed", LogChannel::Error));
  EXPECT_TRUE(log().containsSince(mark, "timed reward 0 not claimed", LogChannel::Error));
  EXPECT_FALSE(store().has(DailyRewards::kLastDateKey));
  EXPECT_TRUE(rewards().daily().claimable);
  EXPECT_TRUE(rewards().timed(0).ready);
}

TEST_F(DailyRewardsTest, TimedRewardsAreReadyAtFirstThenWaitTheirOwnTime) {
  EXPECT_TRUE(rewards().timed(0).ready);
  EXPECT_EQ(rewards().claimTimed(0).coins, 50);
  EXPECT_EQ(rewards().timed(0).secondsLeft, 30 * 60);
  EXPECT_EQ(rewards().claimTimed(0).outcome, ClaimOutcome::NotReady);
  EXPECT_TRUE(rewards().timed(1).ready);  // each reward has its own wait

  clock->advanceSeconds(30 * 60 - 1);
  EXPECT_FALSE(rewards().timed(0).ready);
  clock->advanceSeconds(1);
  EXPECT_EQ(rewards().claimTimed(0).outcome, ClaimOutcome::Paid);
  EXPECT_EQ(paidTimed, (std::vector<int>{0, 0}));

  const auto mark = log().mark();
  EXPECT_EQ(rewards().claimTimed(2).outcome, ClaimOutcome::UnknownReward);
  EXPECT_EQ(rewards().claimTimed(-1).outcome, ClaimOutcome::UnknownReward);
  EXPECT_TRUE(log().containsSince(mark, "timed reward 2 does not exist", LogChannel::Error));
  EXPECT_EQ(paidTimed.size(), 2u);
}

TEST_F(DailyRewardsTest, AClaimTimeAtEitherEndOfTheRangeNeitherWrapsNorCrashes) {
  // An edited save: a claim at the end of time waits (as a clock set back
  // does), one at the start of time was long ago.
  struct Case {
    std::int64_t claimedAt;
    bool ready;
  };
  const std::int64_t now = clock->epochSeconds();
  const Case cases[] = {
      {std::numeric_limits<std::int64_t>::max(), false},
      {std::numeric_limits<std::int64_t>::max() - 30 * 60, false},
      {std::numeric_limits<std::int64_t>::min(), true},
      {now - 30 * 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claimedAt);
    store().setString(DailyRewards::timedClaimedAtKey(0), std::to_string(c.claimedAt));
    const auto s = rewards().timed(0);
    EXPECT_EQ(s.ready, c.ready);
    EXPECT_EQ(s.secondsLeft > 0, !c.ready);
    EXPECT_FALSE(formatWait(s.secondsLeft).empty());
    EXPECT_EQ(rewards().claimTimed(0).outcome, c.ready ? ClaimOutcome::Paid : ClaimOutcome::NotReady);
  }
}

TEST(DailyRewardsClock, DayNumbersAndWaitTexts) {
  EXPECT_EQ(dayNumber(1970, 1, 1), 0);
  EXPECT_EQ(dayNumber(2024, 3, 1) - dayNumber(2024, 2, 28), 2);  // leap year
  EXPECT_EQ(dayNumber(2023, 3, 1) - dayNumber(2023, 2, 28), 1);
  EXPECT_EQ(dayNumber(1969, 12, 31), -1);
  EXPECT_EQ(formatWait(0), "00:00:00");
  EXPECT_EQ(formatWait(30 * 3600 + 61), "30:01:01");
}

}  // namespace
}  // namespace sniper
