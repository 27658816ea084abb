// Shares the member list with the captain.
#include "level/SquadMemberSetter.h"

#include "platform/core/World.h"

namespace sniper {

void SquadMemberSetter::onCreate() {
  if (SquadCaptain* leader = captain.get()) leader->members = squadMembers;
}

}  // namespace sniper
