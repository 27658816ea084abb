// The rewards hub: turns daily, timed and achievement claims into coins.
// Single instance, newest wins: a hub created while another is registered
// destroys the older one's object; the registered hub survives scene loads.
// The registration is per Engine. Each new hub also sets the target frame
// rate (60) and the never-sleep screen, and installs itself as the payer and
// the sound source of the daily and timed rewards panels.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class AdvanceFeaturesManager : public ScriptOf<AdvanceFeaturesManager> {
 public:
  static constexpr std::string_view kClass = "AdvanceFeaturesManager";
  static void describe(Operations<AdvanceFeaturesManager>& ops) {
    ops("OnClaimDailyReward", &AdvanceFeaturesManager::OnClaimDailyReward);
    ops("OnClaimTimeReward", &AdvanceFeaturesManager::OnClaimTimeReward);
    ops("OnClaimAchievement", &AdvanceFeaturesManager::OnClaimAchievement);
  }

  static constexpr int kTargetFrameRate = 60;

  // The registered hub; when none is, the first hub among the loaded
  // objects, which then becomes the registered one.
  static AdvanceFeaturesManager* Instance(Engine& engine);

  // Day 1..7 pays 100 x day; any other day pays nothing. Logged either way.
  void OnClaimDailyReward(int day);
  // Pays the prize of timed reward `index` (the prize its panel announced).
  void OnClaimTimeReward(int index);
  // Pays an unlocked achievement's reward once and sets its claimed flag.
  void OnClaimAchievement(int achievementId);
  void AddProgress(int id, std::uint8_t countProgress);

  // The same payments, saying whether anything was paid.
  bool payDaily(int day);
  bool payTimed(int index);
  bool payAchievement(int achievementId);

  void onCreate() override;

 private:
  // The achievement payment without its log line.
  bool settleAchievement(int achievementId);
};

}  // namespace sniper
