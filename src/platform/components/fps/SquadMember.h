// A member of a tactical squad (a formation follower): while its enemy is
// unalerted it walks, through its NavAgent, to its place in the captain's
// formation (the captain's position plus its offset turned by the captain's
// heading), checked twice a second. Sits on an enemy root.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class SquadCaptain;

class SquadMember : public ScriptOf<SquadMember> {
 public:
  static constexpr std::string_view kClass = "SquadMember";
  Ref<SquadCaptain> captain;    // set by the captain when it starts
  Vec3 formationOffset{0.f, 0.f, -2.f};  // in the captain's frame
  float followInterval = 0.5f;
  void onFrame() override;

 private:
  double nextFollow_ = 0.0;
};

}  // namespace sniper
