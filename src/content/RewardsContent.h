// The rewards parts of the menus as the game's author set them up: the
// rewards hub, the daily-rewards and timed-rewards panels, the achievements
// panel with its list and manager, the achievement unlock banner (which
// other scenes may carry too), and the milestone congratulation notices of
// the mission-complete screen.
#pragma once

namespace sniper {

class AchievementsManager;
class GameObject;
class World;

struct RewardsMenuObjects {
  GameObject* hub = nullptr;
  GameObject* dailyRewardMainPanel = nullptr;  // for MainMenuSubManager::dailyRewardMainPanel
  GameObject* timeRewardMainPanel = nullptr;   // for MainMenuSubManager::timeRewardMainPanel
  GameObject* achievementPanel = nullptr;      // for mainmenu::Achievement
  AchievementsManager* achievementsManager = nullptr;
};

// The hub, a top-level object that survives scene loads (newest wins).
GameObject& buildRewardsHub(World& world);
// The daily card on the right of the menu: seven days, claim, notice.
GameObject& buildDailyRewardsPanel(World& world, GameObject& parent);
// The timed card under it: one row per timed reward, claim, notice.
GameObject& buildTimedRewardsPanel(World& world, GameObject& parent);
// The hidden achievements panel with its list, and the manager that opens it
// in place of `mainMenuPanel`.
GameObject& buildAchievementsPanel(World& world, GameObject& canvas, GameObject& mainMenuPanel,
                                   AchievementsManager** manager = nullptr);
// The milestone controller and its five notices, hidden; the mission-complete
// screen shows it once per save, on the first win of a milestone mission.
GameObject& buildMilestoneNotices(World& world, GameObject& canvas);
// The banner that announces unlocked achievements, for any scene's canvas.
GameObject& addAchievementUnlockBanner(World& world, GameObject& canvas);

// Everything above, for the main menu.
RewardsMenuObjects addRewardsToMainMenu(World& world, GameObject& canvas,
                                        GameObject& mainMenuPanel);

}  // namespace sniper
