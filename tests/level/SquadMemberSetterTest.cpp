// The squad's member list reaches the captain before the captain starts.
#include "level/SquadMemberSetter.h"

#include <gtest/gtest.h>

#include "platform/components/fps/SquadMember.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class SquadMemberSetterTest : public test::SceneFixture {};

TEST_F(SquadMemberSetterTest, CaptainSharesTheSettersListAndLeadsItsMembers) {
  SquadCaptain* captain;
  SquadMemberSetter* setter;
  SquadMember* members[2];
  {
    BuildBatch batch(world());
    // The captain is made first, so it would start first: the list must
    // already be there when it does.
    captain = &spawn("Captain").add<SquadCaptain>();
    members[0] = &spawn("Member1").add<SquadMember>();
    members[1] = &spawn("Member2").add<SquadMember>();
    setter = &spawn("Squad").add<SquadMemberSetter>();
    setter->captain = captain;
    for (auto* m : members) setter->squadMembers->emplace_back(m);
  }
  EXPECT_EQ(captain->members, setter->squadMembers);
  frame();
  for (auto* m : members) EXPECT_EQ(m->captain.get(), captain);
  setter->squadMembers->clear();
  EXPECT_TRUE(captain->members->empty());  // one shared list
}

}  // namespace
}  // namespace sniper
