// Opens and closes the achievements panel from the main menu. Single
// instance, first wins: a manager created while another is registered
// removes itself (the script only, not its object). It does not survive
// scene loads; the registration is per Engine and empties with the scene.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class AchievementsManager : public ScriptOf<AchievementsManager> {
 public:
  static constexpr std::string_view kClass = "AchievementsManager";
  static void describe(Operations<AchievementsManager>& ops) {
    ops("OpenAchievementsPanel", &AchievementsManager::OpenAchievementsPanel);
    ops("CloseAchievementsPanel", &AchievementsManager::CloseAchievementsPanel);
  }

  ObjRef achievementPanel;
  ObjRef timeManagerPanel;  // carried for the scene; nothing uses it
  ObjRef mainMenuPanel;

  // The registered manager; when none is, the first among the loaded
  // objects, which then becomes the registered one.
  static AchievementsManager* Instance(Engine& engine);

  void OpenAchievementsPanel();
  void CloseAchievementsPanel();

  void onCreate() override;

 private:
  void click();
};

}  // namespace sniper
