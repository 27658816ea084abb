// The rewarded-video buttons of the game's own offers: one pays 50 coins,
// the other gives the mission's health reward through the scene's health
// checker. Both pay the moment the ad manager reports a video on screen,
// not when it ends; with no video loaded they pay nothing (a load is then
// under way for the next press).
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class showrewardedvideoad : public ScriptOf<showrewardedvideoad> {
 public:
  static constexpr std::string_view kClass = "showrewardedvideoad";
  static void describe(Operations<showrewardedvideoad>& ops) {
    ops("Showrewardedad", &showrewardedvideoad::Showrewardedad);
    ops("Showrewardhealth", &showrewardedvideoad::Showrewardhealth);
  }

  static constexpr int kVideoCoins = 50;

  // The scene's health checker ("healthchecker", with its Onwatch reward),
  // looked up every frame; none outside the mission scene.
  Ref<Script> check;

  // The argument is ignored: every coins button pays the same.
  void Showrewardedad(int n);
  void Showrewardhealth();

  void onFrame() override;
};

}  // namespace sniper
