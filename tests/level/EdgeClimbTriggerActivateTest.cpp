// A trigger that switches on another trigger on every entry.
#include "level/EdgeClimbTriggerActivate.h"

#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Moves a crate in and out of one trigger box and checks that a second trigger box, disabled at
// first, is enabled by the entry and stays enabled after the crate has left.
class EdgeClimbTriggerTest : public test::SceneFixture {};

TEST_F(EdgeClimbTriggerTest, AnyEntryEnablesTheTargetAndLeavesItEnabled) {
  engine.service<PhysicsWorld>();
  GameObject& next = spawn("NextTrigger");
  next.setPosition({0.f, 0.f, 20.f});
  auto& target = next.add<BoxCollider>(Vec3(2.f));
  target.setTrigger(true);
  target.setEnabled(false);

  GameObject& edge = spawn("EdgeTrigger");
  edge.add<BoxCollider>(Vec3(2.f)).setTrigger(true);
  auto& script = edge.add<EdgeClimbTriggerActivate>();
  script.triggerToActivate = &target;

  GameObject& mover = spawn("Crate");
  mover.setPosition({0.f, 0.f, -10.f});
  mover.add<BoxCollider>(Vec3(1.f));
  mover.add<RigidBody>(1.f, true);
  // With the crate still at z = -10 the target must be off, otherwise the checks in the loop would
  // pass without an entry.
  frames(3);
  EXPECT_FALSE(target.enabled());

  for (int entry = 0; entry < 2; ++entry) {
    mover.setPosition({0.f, 0.f, 0.f});
    frames(3);
    EXPECT_TRUE(target.enabled()) << "entry " << entry;
    // Moving out lets the second pass make a fresh entry.
    mover.setPosition({0.f, 0.f, -10.f});
    frames(3);
    EXPECT_TRUE(target.enabled()) << "after entry " << entry;
  }
}

}  // namespace
}  // namespace sniper
