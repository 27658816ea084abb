// The leader of a tactical squad with its member list. The list is shared
// (a shared array): whoever sets the squad up before the captain starts may
// hand the captain its own array. When the captain starts it tells each
// member who leads it; when the captain notices the player, the squad's
// members are alerted with the captain's ranges. Sits on an enemy root.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace sniper {

class SquadMember;
using SquadMemberList = std::vector<Ref<SquadMember>>;

class SquadCaptain : public ScriptOf<SquadCaptain> {
 public:
  static constexpr std::string_view kClass = "SquadCaptain";
  std::shared_ptr<SquadMemberList> members = std::make_shared<SquadMemberList>();
  void onStart() override;
  void onFrame() override;

 private:
  bool alerted_ = false;
};

}  // namespace sniper
