// Soldiers on the move: a patrol walked in turn, a squad keeping formation
// on its captain and sharing the captain's alert.
#include <gtest/gtest.h>

#include "platform/components/fps/NavAgent.h"
#include "platform/components/fps/SquadCaptain.h"
#include "platform/components/fps/SquadMember.h"
#include "FpsTestScene.h"

namespace sniper {
namespace {

// Runs whole scenes through simulated seconds and reads where soldiers stand. The first test
// follows one patrolling soldier; the second links two through a shared member list that the
// captain must receive before its first frame, then checks the link, the formation and the alert
// in that order.
class SquadTest : public test::FpsScene {};

TEST_F(SquadTest, UnalertedSoldierWalksItsPatrolAndStopsWhenDisabled) {
  GameObject& s = soldier({0, 0, 40}, {.patrol = {{4, 0, 40}, {0, 0, 40}}});
  seconds(2.0);
  EXPECT_EQ(s.get<EnemyAI>()->state(), EnemyAI::State::Patrol);
  // Kept as the mark for the return leg: after four more seconds the soldier must stand at a
  // smaller x.
  const float x = s.position().x;
  EXPECT_GT(x, 1.f);
  EXPECT_GT(s.forward().x, 0.9f) << "faces the way it walks";
  seconds(4.0);
  EXPECT_LT(s.position().x, x) << "on the way back to the first point";
  s.get<NavAgent>()->setEnabled(false);
  const Vec3 stopped = s.position();
  seconds(1.0);
  EXPECT_EQ(s.position(), stopped);
}

TEST_F(SquadTest, MembersGetTheirCaptainKeepFormationAndShareTheAlert) {
  GameObject& lead = soldier({0, 0, 40}, {.patrol = {{10, 0, 40}}});
  GameObject& follower = soldier({-6, 0, 44});
  follower.get<NavAgent>()->setEnabled(true);
  auto list = std::make_shared<SquadMemberList>();
  {
    BuildBatch batch(world());
    auto& member = follower.add<SquadMember>();
    member.formationOffset = {0.f, 0.f, -2.f};
    list->push_back(member);
    // Shared before the captain starts, as the squad set-up does.
    lead.add<SquadCaptain>().members = list;
  }
  frame();
  EXPECT_EQ(follower.get<SquadMember>()->captain.get(), lead.get<SquadCaptain>());
  seconds(10.0);
  // The offset is in the captain's own frame, so it turns with him: -2 on z is two metres behind
  // wherever he faces.
  const Vec3 place = lead.position() + lead.rotation() * Vec3(0.f, 0.f, -2.f);
  EXPECT_LT(distance(follower.position(), place), 0.8f);

  auto* ai = lead.get<EnemyAI>();
  // Set on the captain alone, so a follower reading 1000 can only have got it through the squad.
  ai->shootingRange = ai->attackRange = ai->hearingRange = 1000.f;
  seconds(1.0);
  EXPECT_FLOAT_EQ(follower.get<EnemyAI>()->shootingRange, 1000.f);
}

}  // namespace
}  // namespace sniper
