// The main menu's panel switcher: opens the menu with the main panel and the
// daily and timed reward panels, and serves the second set of privacy
// controls (accept, decline with a warning, quit) and a restart of the scene.
// Single instance, newest wins: each main-menu visit brings a new switcher,
// which destroys the older one's object as it is created; the registered one
// survives scene loads. Registration is per Engine (SingleInstance).
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class MainMenuSubManager : public ScriptOf<MainMenuSubManager> {
 public:
  static constexpr std::string_view kClass = "MainMenuSubManager";
  static void describe(Operations<MainMenuSubManager>& ops) {
    ops("AcceptPrivacyPolicy", &MainMenuSubManager::AcceptPrivacyPolicy);
    ops("DeclinedPrivacyPolicy", &MainMenuSubManager::DeclinedPrivacyPolicy);
    ops("QuitGameOnDeclinedPrivacyPolicy", &MainMenuSubManager::QuitGameOnDeclinedPrivacyPolicy);
    ops("Restart", &MainMenuSubManager::Restart);
  }

  // The registered switcher of this engine, or null.
  static MainMenuSubManager* Instance(const Engine& engine);

  ObjRef loginPanel;
  ObjRef timeRewardMainPanel;
  ObjRef dailyRewardMainPanel;
  ObjRef mainMenuPanel;
  ObjRef privacyPolicyPanel;
  ObjRef privacyPolicyOnWarningPanel;

  void onCreate() override;
  void onStart() override;

  void AcceptPrivacyPolicy();
  void DeclinedPrivacyPolicy();
  void QuitGameOnDeclinedPrivacyPolicy();
  void Restart();
};

}  // namespace sniper
