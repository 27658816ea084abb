// Hub registration, the application settings it applies, and the payments.
// Its log lines go to the error channel, where the game's diagnostics of
// rewards have always gone; the player never sees them.
#include "rewards/AdvanceFeaturesManager.h"

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "rewards/RewardsCatalog.h"
#include "platform/core/SingleInstance.h"
#include "settings/SoundManagerAdvanced.h"
#include "state/SavedState.h"

namespace sniper {

AdvanceFeaturesManager* AdvanceFeaturesManager::Instance(Engine& engine) {
  auto& slot = engine.service<SingleInstance<AdvanceFeaturesManager>>();
  if (!slot.get()) slot.set(engine.world().findFirst<AdvanceFeaturesManager>());
  return slot.get();
}

void AdvanceFeaturesManager::onCreate() {
  auto& slot = engine().service<SingleInstance<AdvanceFeaturesManager>>();
  AdvanceFeaturesManager* older = slot.get();
  if (older && older != this) world().destroyNow(older->object());
  slot.set(this);
  object().keepAcrossLoads();

  auto& render = engine().service<RenderSettings>();
  render.targetFrameRate = kTargetFrameRate;
  render.sleepTimeout = RenderSettings::kNeverSleep;

  // The hooks look the hub and the sound manager up at each call, so they
  // stay right when a newer hub or manager takes over.
  Engine* e = &engine();
  gameRewards(*e).setHooks(RewardsHooks{
      [e](int day) {
        AdvanceFeaturesManager* hub = Instance(*e);
        return hub && hub->payDaily(day);
      },
      [e](int index) {
        AdvanceFeaturesManager* hub = Instance(*e);
        return hub && hub->payTimed(index);
      },
      [e] {
        if (auto* sound = SoundManagerAdvanced::Instance(*e)) sound->PlayButtonClip();
      },
      [e] {
        if (auto* sound = SoundManagerAdvanced::Instance(*e)) sound->ClaimButtonClip();
      },
  });
}

void AdvanceFeaturesManager::OnClaimDailyReward(int day) { payDaily(day); }
void AdvanceFeaturesManager::OnClaimTimeReward(int index) { payTimed(index); }
void AdvanceFeaturesManager::OnClaimAchievement(int achievementId) {
  payAchievement(achievementId);
}

void AdvanceFeaturesManager::AddProgress(int id, std::uint8_t countProgress) {
  gameAchievements(engine()).addProgress(id, countProgress);
}

bool AdvanceFeaturesManager::payDaily(int day) {
  const bool pays = day >= 1 && day <= DailyRewards::kDays;
  if (pays) {
    SavedState(engine().store()).addCoins(DailyRewards::dayPrize(day));
    auto& achievements = gameAchievements(engine());
    achievements.report(achievementevents::dailyclaim);
    if (day == DailyRewards::kDays) achievements.report(achievementevents::weekstreak);
  }
  engine().log().error("Claimed Daily Reward With Day : " + std::to_string(day));
  return pays;
}

bool AdvanceFeaturesManager::payTimed(int index) {
  engine().log().error("Claimed Time Reward With Index : " + std::to_string(index));
  const TimedReward* reward = gameRewards(engine()).timedReward(index);
  if (!reward) {
    engine().log().error("timed reward " + std::to_string(index) + " does not exist; nothing paid");
    return false;
  }
  SavedState(engine().store()).addCoins(reward->coins);
  gameAchievements(engine()).report(achievementevents::timedclaim);
  return true;
}

bool AdvanceFeaturesManager::payAchievement(int achievementId) {
  const bool paid = settleAchievement(achievementId);
  // Written for every claim, refused ones included.
  engine().log().error("Claimed Achievement  With Index : " + std::to_string(achievementId));
  return paid;
}

bool AdvanceFeaturesManager::settleAchievement(int achievementId) {
  auto& achievements = gameAchievements(engine());
  const AchievementDef* a = achievements.find(achievementId);
  if (!a) {
    engine().log().error(
        "achievement " + std::to_string(achievementId) + " does not exist (ids 0 to " +
        std::to_string(static_cast<int>(achievements.list().size()) - 1) + "); nothing paid");
    return false;
  }
  // The claim button only shows on unlocked achievements; a claim reaching
  // the hub any other way must not pay for an achievement not yet earned.
  if (!achievements.unlocked(achievementId)) {
    engine().log().error("achievement " + std::to_string(achievementId) +
                         " is still locked; nothing paid");
    return false;
  }
  SavedState state(engine().store());
  if (state.achievementClaimed(achievementId) != 0) return false;
  state.setAchievementClaimed(achievementId, 1);
  state.addCoins(a->reward);
  return true;
}

}  // namespace sniper
