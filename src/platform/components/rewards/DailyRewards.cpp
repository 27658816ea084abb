// Daily streak and timed rewards: calendar arithmetic, the claim rules over
// the saved state, and the two panels.
#include "platform/components/rewards/DailyRewards.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <optional>

#include "platform/core/AssetNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturate.h"

namespace sniper {
namespace {

// Turns a wall clock and a few saved values into claim decisions. daily() and timed() work out the
// status afresh on each call and write nothing; claimDaily() and claimTimed() check that status,
// ask the game's hook to pay, and only then write the store. Daily claims compare day numbers of
// local dates, while timed waits compare epoch seconds, so a change of time zone touches only the
// daily streak. The panels keep no claim state: their buttons call the claim methods, and
// refresh() redraws from the status.
constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down where plain division rounds toward zero, so moments before 1970 land in the right
// day: floorDiv(-1, 86400) is -1, not 0. `b` must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Inverse of dayNumber (H. Hinnant's civil-from-days).
LocalDateTime civilFromDays(std::int64_t z) {
  // The shift makes years begin on 1 March, which puts a leap day at the end of its year. Rounding
  // the era down keeps doe from going negative, as the unsigned arithmetic below needs.
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the year that began the March before, hence the extra one. For
  // day 0, era 4 and yoe 369 with month 1 give 369 + 1600 + 1 = 1970.
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  return t;
}

std::optional<std::int64_t> parseSeconds(const std::string& text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: empty text, trailing characters and a value too big for 64
  // bits all give nothing.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::int32_t dayNumber(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  // Subtracting 399 makes the truncating division round down for negative years, so yoe stays
  // within 0..399: y = -1 gives era -1 and yoe 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const auto m = static_cast<unsigned>(month);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(day) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int32_t>(doe) - 719468;
}

std::int64_t SystemWallClock::epochSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemWallClock::local() const {
  const std::time_t now = static_cast<std::time_t>(epochSeconds());
  std::tm tm{};
  localtime_r(&now, &tm);
  // std::tm counts years from 1900 and months from 0.
  return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

// The arguments are local time, so the offset is taken off to store UTC: 12:00 with an offset of
// 120 minutes is kept as 10:00 UTC, and local() adds the offset back.
ManualWallClock::ManualWallClock(int year, int month, int day, int hour, int minute,
                                 int utcOffsetMinutes)
    : offset_(static_cast<std::int64_t>(utcOffsetMinutes) * 60) {
  const std::int64_t localSeconds =
      static_cast<std::int64_t>(dayNumber(year, month, day)) * kSecondsPerDay + hour * 3600 +
      minute * 60;
  seconds_ = localSeconds - offset_;
}

LocalDateTime ManualWallClock::local() const {
  const std::int64_t localSeconds = seconds_ + offset_;
  const std::int64_t days = floorDiv(localSeconds, kSecondsPerDay);
  // Stays within 0..86399 because the day was rounded down; one second before 1970 is day -1,
  // second 86399, which reads as 23:59:59.
  const auto ofDay = static_cast<int>(localSeconds - days * kSecondsPerDay);
  LocalDateTime t = civilFromDays(days);
  t.hour = ofDay / 3600;
  t.minute = ofDay / 60 % 60;
  t.second = ofDay % 60;
  return t;
}

// A negative wait shows as 00:00:00. Hours are not wrapped into days: 90061 seconds give
// "25:01:01".
std::string formatWait(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(h) + ":" + two(m) + ":" + two(s);
}

// --- DailyRewards -----------------------------------------------------------

std::string DailyRewards::timedClaimedAtKey(int index) {
  return "rewards.timed." + std::to_string(index) + ".claimedAt";
}

DailyRewards::DailyRewards(Engine& engine)
    : engine_(engine), clock_(std::make_shared<SystemWallClock>()) {}

void DailyRewards::setClock(std::shared_ptr<WallClock> clock) {
  // A null clock is ignored and the old one stays, because the status methods use clock_ without a
  // check.
  if (clock) clock_ = std::move(clock);
}

void DailyRewards::playClick() const {
  if (hooks_.click) hooks_.click();
}

void DailyRewards::playClaimSound() const {
  if (hooks_.claimSound) hooks_.claimSound();
}

std::int32_t DailyRewards::dayPrize(int day) { return day >= 1 && day <= kDays ? 100 * day : 0; }

DailyRewards::DailyStatus DailyRewards::daily() const {
  const Store& store = engine_.store();
  const LocalDateTime now = clock_->local();
  const std::int32_t today = dayNumber(now);
  DailyStatus s;
  s.secondsToNextDay = kSecondsPerDay - now.secondsOfDay();
  s.lastClaimedDay = store.getInt(kLastDayKey, 0);
  // Without a saved date, or with day 0, there is no streak to continue, so the first day is
  // offered whatever the other key holds.
  if (!store.has(kLastDateKey) || s.lastClaimedDay == 0) {
    s.lastClaimedDay = 0;
    s.day = 1;
    s.claimable = true;
    return s;
  }
  const std::int32_t lastDate = store.getInt(kLastDateKey, 0);
  // A saved day outside the week (an edited save) starts a new week.
  const int next = s.lastClaimedDay >= 1 && s.lastClaimedDay < kDays ? s.lastClaimedDay + 1 : 1;
  // With day 3 claimed on date 20000, date 20000 offers day 4 but not yet, 20001 makes day 4
  // claimable, and 20002 falls back to day 1. An earlier date also blocks the claim, but leaves
  // claimedToday false.
  if (today <= lastDate) {
    s.claimedToday = today == lastDate;
    s.day = next;
    s.claimable = false;
  } else if (today == lastDate + 1) {
    s.day = next;
    s.claimable = true;
  } else {
    s.day = 1;
    s.claimable = true;
  }
  return s;
}

ClaimResult DailyRewards::claimDaily() {
  const DailyStatus s = daily();
  ClaimResult r{ClaimOutcome::NotReady, s.day, 0};
  if (!s.claimable) return r;
  // The hook is tested first because calling an empty std::function throws. Payment comes before
  // the store is written, so a refusal leaves the streak as it was.
  if (!hooks_.payDaily || !hooks_.payDaily(s.day)) {
    engine_.log().error("daily reward of day " + std::to_string(s.day) +
                        " not claimed: no rewards hub paid it (is one in the scene?); "
                        "the claim stays open");
    r.outcome = ClaimOutcome::NoPayer;
    return r;
  }
  Store& store = engine_.store();
  // daily() needs both keys to continue the streak, so they are written together.
  store.setInt(kLastDayKey, s.day);
  store.setInt(kLastDateKey, dayNumber(clock_->local()));
  r.outcome = ClaimOutcome::Paid;
  // Only reported back for the notice; the hook was given just the day number and does the paying
  // itself.
  r.coins = dayPrize(s.day);
  return r;
}

const TimedReward* DailyRewards::timedReward(int index) const {
  if (index < 0 || index >= static_cast<int>(timed_.size())) return nullptr;
  return &timed_[static_cast<std::size_t>(index)];
}

DailyRewards::TimedStatus DailyRewards::timed(int index) const {
  const TimedReward* reward = timedReward(index);
  if (!reward) return {};
  const auto text = engine_.store().getString(timedClaimedAtKey(index));
  // Missing or unreadable text counts as never claimed, which makes the reward ready.
  const auto claimedAt = text ? parseSeconds(*text) : std::nullopt;
  if (!claimedAt) return {true, 0};
  // An edited save may hold any 64-bit time here: the sums saturate.
  const std::int64_t left =
      subtractSaturated(addSaturated(*claimedAt, reward->waitSeconds), clock_->epochSeconds());
  // Claimed at 1000 with a wait of 3600, the reward has 600 seconds left at 4000 and is ready from
  // 4600 on.
  return left <= 0 ? TimedStatus{true, 0} : TimedStatus{false, left};
}

ClaimResult DailyRewards::claimTimed(int index) {
  ClaimResult r{ClaimOutcome::NotReady, index, 0};
  const TimedReward* reward = timedReward(index);
  // Tested before timed(), which reports an unknown index merely as not ready. The pointer leads
  // into timed_, so the payTimed hook must not replace the reward list: the coins are read from it
  // after the hook returns.
  if (!reward) {
    engine_.log().error("timed reward " + std::to_string(index) + " does not exist (there are " +
                        std::to_string(timed_.size()) + "); nothing claimed");
    r.outcome = ClaimOutcome::UnknownReward;
    return r;
  }
  if (!timed(index).ready) return r;
  if (!hooks_.payTimed || !hooks_.payTimed(index)) {
    engine_.log().error("timed reward " + std::to_string(index) +
                        " not claimed: no rewards hub paid it (is one in the scene?); "
                        "the claim stays open");
    r.outcome = ClaimOutcome::NoPayer;
    return r;
  }
  // The wait runs from this moment. The key holds the index, not the name, so reordering the
  // rewards would hand a saved claim time to a different one.
  engine_.store().setString(timedClaimedAtKey(index), std::to_string(clock_->epochSeconds()));
  r.outcome = ClaimOutcome::Paid;
  r.coins = reward->coins;
  return r;
}

// --- Panels -----------------------------------------------------------------

namespace {

void showNotice(const ObjRef& notice, const Ref<Text>& text, const std::string& message) {
  if (Text* t = text.get()) t->text = message;
  if (GameObject* n = notice.get()) n->setActive(true);
}

const Color kClaimedColour{0.45f, 0.45f, 0.45f, 1.f};
const Color kDueColour{0.30f, 0.75f, 0.35f, 1.f};
const Color kLaterColour{0.2f, 0.3f, 0.45f, 1.f};

// A claim button that cannot be used fades with its background.
void setUsable(Button* b, bool usable) {
  if (!b) return;
  b->interactable = usable;
  // Only the alpha changes, so the image keeps its own colour.
  if (Image* img = b->object().get<Image>()) img->color.a = usable ? 1.f : 0.35f;
}

}  // namespace

void DailyRewardsPanel::ClaimDailyReward() {
  auto& rewards = engine().service<DailyRewards>();
  const ClaimResult r = rewards.claimDaily();
  // The notice appears only for a paid claim, while the click plays for every outcome. The day
  // comes from the result because daily() already offers the next one by now.
  if (r.outcome == ClaimOutcome::Paid)
    showNotice(
        notice, noticeText,
        "DAY " + std::to_string(r.which) + " REWARD\n+" + std::to_string(r.coins) + " COINS");
  rewards.playClick();
  refresh();
}

void DailyRewardsPanel::CloseDailyRewardNotice() {
  if (GameObject* n = notice.get()) n->setActive(false);
  engine().service<DailyRewards>().playClick();
}

// refresh() picks among these sprites at run time, so all three are listed whichever are showing.
void DailyRewardsPanel::listAssets(AssetNames& out) const {
  for (std::string_view s : {kClaimedSprite, kDueSprite, kLaterSprite}) out.sprite(s);
}

void DailyRewardsPanel::refresh() {
  const DailyRewards::DailyStatus s = engine().service<DailyRewards>().daily();
  // Days before the offered one belong to the running streak and are done.
  for (int i = 0; i < DailyRewards::kDays; ++i) {
    const int day = i + 1;
    const DaySlot& slot = days[static_cast<std::size_t>(i)];
    if (Text* t = slot.label.get()) t->text = "DAY " + std::to_string(day);
    if (Text* t = slot.prize.get()) t->text = std::to_string(DailyRewards::dayPrize(day));
    if (Image* img = slot.mark.get()) {
      // After today's claim the last claimed day decides, because the offered day may have
      // wrapped: with day 7 just claimed, s.day is 1, yet all seven stay marked as claimed until
      // the next date.
      const bool done = s.claimedToday ? day <= s.lastClaimedDay : day < s.day;
      const bool due = s.claimable && day == s.day;
      img->sprite = std::string(done ? kClaimedSprite : (due ? kDueSprite : kLaterSprite));
      img->color = done ? kClaimedColour : (due ? kDueColour : kLaterColour);
    }
  }
  setUsable(claimButton.get(), s.claimable);
  if (Text* t = status.get())
    t->text = s.claimable ? "DAY " + std::to_string(s.day) + " IS READY"
                          : "NEXT REWARD IN " + formatWait(s.secondsToNextDay);
}

void TimedRewardsPanel::ClaimTimedReward(int index) {
  auto& rewards = engine().service<DailyRewards>();
  const ClaimResult r = rewards.claimTimed(index);
  rewards.playClick();
  if (r.outcome == ClaimOutcome::Paid) {
    // The result carries only index and coins, so the name is looked up again, with a plain word
    // to fall back on.
    const TimedReward* reward = rewards.timedReward(index);
    showNotice(notice, noticeText,
               (reward ? reward->name : std::string("REWARD")) + "\n+" + std::to_string(r.coins) +
                   " COINS");
    rewards.playClaimSound();
  }
  refresh();
}

void TimedRewardsPanel::CloseTimedRewardNotice() {
  if (GameObject* n = notice.get()) n->setActive(false);
  engine().service<DailyRewards>().playClick();
}

void TimedRewardsPanel::refresh() {
  const auto& rewards = engine().service<DailyRewards>();
  // Rows and rewards may differ in number. A row without a reward gets a blank name and prize and
  // an unusable button, since timed() is never ready for an unknown index.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const TimedReward* reward = rewards.timedReward(static_cast<int>(i));
    const DailyRewards::TimedStatus s = rewards.timed(static_cast<int>(i));
    if (Text* t = row.name.get()) t->text = reward ? reward->name : "";
    if (Text* t = row.prize.get()) t->text = reward ? std::to_string(reward->coins) : "";
    if (Text* t = row.status.get()) t->text = s.ready ? "READY" : formatWait(s.secondsLeft);
    setUsable(row.claimButton.get(), s.ready);
  }
}

}  // namespace sniper
