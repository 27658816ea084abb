// Puts a rewarded video in front of an offer that would otherwise pay at
// once (shop video coins, level unlock, double coins, time-up revive): its
// button is bound to Watch, which asks the ad manager for a video and calls
// the paying operation of the target script only when one went on screen.
// With no video it shows the optional "no video available" panel instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class RewardedVideoGate : public ScriptOf<RewardedVideoGate> {
 public:
  static constexpr std::string_view kClass = "RewardedVideoGate";
  static void describe(Operations<RewardedVideoGate>& ops) {
    ops("Watch", &RewardedVideoGate::Watch);
  }

  // Set by the scene's author: the script and operation that pay the reward.
  Ref<Script> target;
  std::string operation;
  std::string argument;
  ObjRef novideoavailable;

  void Watch();
};

}  // namespace sniper
