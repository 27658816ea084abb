// Daily and timed rewards: the prize of each day of a seven-day streak, the
// timed rewards with their waiting times, the claim state in the saved-state
// store (keys "rewards.daily.*" and "rewards.timed.*"), the wall clock they
// are measured on, and the two panels that show them. DailyRewards is an
// Engine service; the panels are components of the scene that shows them.
// Payment is not done here: the game installs RewardsHooks (its rewards hub)
// and a claim is recorded only once the hub has taken it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class Engine;

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, so
// "yesterday" is simply one less, across months, years and leap days.
std::int32_t dayNumber(int year, int month, int day);
inline std::int32_t dayNumber(const LocalDateTime& t) { return dayNumber(t.year, t.month, t.day); }

// The time of day in the player's own time zone, and a running count of
// seconds that waiting times are measured on.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t epochSeconds() const = 0;
  // The local calendar date and time of day.
  virtual LocalDateTime local() const = 0;
};

// The device's clock and time zone.
class SystemWallClock : public WallClock {
 public:
  std::int64_t epochSeconds() const override;
  LocalDateTime local() const override;
};

// A clock that only moves when told to, for tests and scripted runs. Its
// local time is UTC shifted by a fixed offset.
class ManualWallClock : public WallClock {
 public:
  ManualWallClock(int year, int month, int day, int hour = 12, int minute = 0,
                  int utcOffsetMinutes = 0);
  std::int64_t epochSeconds() const override { return seconds_; }
  LocalDateTime local() const override;
  void advanceSeconds(std::int64_t s) { seconds_ += s; }
  void advanceHours(double h) { seconds_ += static_cast<std::int64_t>(h * 3600.0); }
  void advanceDays(int days) { seconds_ += static_cast<std::int64_t>(days) * 86400; }

 private:
  std::int64_t seconds_;
  std::int64_t offset_;
};

// What the game supplies: the payment of a claim (true when the claim was
// taken and paid) and the interface sounds. Missing hooks pay nothing, so
// a claim without a hub is refused rather than recorded unpaid.
struct RewardsHooks {
  std::function<bool(int day)> payDaily;
  std::function<bool(int index)> payTimed;
  std::function<void()> click;
  std::function<void()> claimSound;
};

struct TimedReward {
  std::string name;
  std::int64_t waitSeconds = 0;  // from one claim until the next is ready
  std::int32_t coins = 0;
};

enum class ClaimOutcome {
  Paid,          // the hub paid it and the claim is recorded
  NotReady,      // already claimed today / still waiting
  NoPayer,       // no hub took the claim; nothing recorded
  UnknownReward  // no timed reward has that index
};

struct ClaimResult {
  ClaimOutcome outcome = ClaimOutcome::NotReady;
  int which = 0;  // the day (from 1) or the timed reward's index
  std::int32_t coins = 0;
};

// Streak rules of the daily prize, by the player's local calendar date:
// - nothing claimed yet: day 1;
// - one claim per calendar day; the next is ready at local midnight;
// - a claim on the day after the last one moves on to the next day, and
//   after day 7 a new week starts at day 1 (so day 8 is never offered);
// - a missed calendar day starts the streak again at day 1;
// - a clock set back before the last claim's date offers nothing until that
//   date has passed again, so moving the clock to and fro pays no extra day.
class DailyRewards {
 public:
  static constexpr int kDays = 7;
  static constexpr std::string_view kLastDayKey = "rewards.daily.lastDay";    // 1..7
  static constexpr std::string_view kLastDateKey = "rewards.daily.lastDate";  // dayNumber
  // "rewards.timed.<index>.claimedAt": epoch seconds of the last claim, as text
  // (they outgrow a 32-bit saved integer in 2038).
  static std::string timedClaimedAtKey(int index);

  explicit DailyRewards(Engine& engine);

  void setClock(std::shared_ptr<WallClock> clock);
  const WallClock& clock() const { return *clock_; }
  void setHooks(RewardsHooks hooks) { hooks_ = std::move(hooks); }
  void playClick() const;
  void playClaimSound() const;

  // Coins of day 1..7 (100 x day); any other day has no prize.
  static std::int32_t dayPrize(int day);

  struct DailyStatus {
    bool claimable = false;
    int day = 1;             // the day claimable now, or the one offered next
    int lastClaimedDay = 0;  // 0 before the first claim
    bool claimedToday = false;
    std::int64_t secondsToNextDay = 0;  // until local midnight
  };
  DailyStatus daily() const;
  ClaimResult claimDaily();

  const std::vector<TimedReward>& timedRewards() const { return timed_; }
  void setTimedRewards(std::vector<TimedReward> rewards) { timed_ = std::move(rewards); }
  // The prize of a timed reward; null when there is no such index.
  const TimedReward* timedReward(int index) const;

  struct TimedStatus {
    bool ready = false;
    std::int64_t secondsLeft = 0;
  };
  // A reward never claimed is ready at once. Unknown indices are never ready.
  TimedStatus timed(int index) const;
  ClaimResult claimTimed(int index);

 private:
  Engine& engine_;
  std::shared_ptr<WallClock> clock_;
  RewardsHooks hooks_;
  std::vector<TimedReward> timed_;
};

// "05:12:09" for a wait in seconds (hours may run past 24).
std::string formatWait(std::int64_t seconds);

// The daily-rewards panel: the seven days with their prizes and which are
// claimed, the claim button (usable only while a prize is due), a status
// line with the wait until the next day, and the notice with the prize just
// claimed. Every button plays the click.
class DailyRewardsPanel : public ScriptOf<DailyRewardsPanel> {
 public:
  static constexpr std::string_view kClass = "DailyRewardsPanel";
  static void describe(Operations<DailyRewardsPanel>& ops) {
    ops("ClaimDailyReward", &DailyRewardsPanel::ClaimDailyReward);
    ops("CloseDailyRewardNotice", &DailyRewardsPanel::CloseDailyRewardNotice);
  }

  // The sprites of a day's mark.
  static constexpr std::string_view kClaimedSprite = "reward_claimed";
  static constexpr std::string_view kDueSprite = "reward_due";
  static constexpr std::string_view kLaterSprite = "reward_locked";

  struct DaySlot {
    Ref<Text> label;
    Ref<Text> prize;
    Ref<Image> mark;  // sprite and colour say claimed / due / to come
  };
  std::array<DaySlot, DailyRewards::kDays> days;
  Ref<Button> claimButton;
  Ref<Text> status;
  ObjRef notice;
  Ref<Text> noticeText;

  void ClaimDailyReward();
  void CloseDailyRewardNotice();

  void onEnable() override { refresh(); }
  void onFrame() override { refresh(); }
  void listAssets(AssetNames& out) const override;

 private:
  void refresh();
};

// The timed-rewards panel: one row per timed reward with its prize, its
// countdown or "READY", and its claim button; and the notice with the prize
// just claimed. A claim plays the click and then the claim sound.
class TimedRewardsPanel : public ScriptOf<TimedRewardsPanel> {
 public:
  static constexpr std::string_view kClass = "TimedRewardsPanel";
  static void describe(Operations<TimedRewardsPanel>& ops) {
    ops("ClaimTimedReward", &TimedRewardsPanel::ClaimTimedReward);
    ops("CloseTimedRewardNotice", &TimedRewardsPanel::CloseTimedRewardNotice);
  }

  struct Row {
    Ref<Text> name;
    Ref<Text> prize;
    Ref<Text> status;
    Ref<Button> claimButton;
  };
  std::vector<Row> rows;  // row i shows timed reward i
  ObjRef notice;
  Ref<Text> noticeText;

  void ClaimTimedReward(int index);
  void CloseTimedRewardNotice();

  void onEnable() override { refresh(); }
  void onFrame() override { refresh(); }

 private:
  void refresh();
};

}  // namespace sniper
