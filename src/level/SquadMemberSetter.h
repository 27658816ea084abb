// SquadMemberSetter: hands a squad's member list to its captain when the
// script is created, before the captain starts. The captain and this
// component then share the one list.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/components/fps/SquadCaptain.h"

namespace sniper {

class SquadMemberSetter : public ScriptOf<SquadMemberSetter> {
 public:
  static constexpr std::string_view kClass = "SquadMemberSetter";
  Ref<SquadCaptain> captain;
  std::shared_ptr<SquadMemberList> squadMembers = std::make_shared<SquadMemberList>();
  void onCreate() override;
};

}  // namespace sniper
