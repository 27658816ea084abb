// The ragdoll switch: parts kinematic and unsmoothed from creation, all
// simulated and smoothed once on; the part list taken once from the active
// tree; key 32 ragdolls every enemy; freezing the pose alone.
#include "level/bullettime/RagdollController.h"

#include <gtest/gtest.h>

#include "RangeFixture.h"
#include "platform/input/PointerInput.h"

namespace sniper {
namespace {

class RagdollControllerTest : public test::RangeFixture {};

TEST_F(RagdollControllerTest, PartsAreKinematicUntilTheRagdollComesOn) {
  GameObject* root;
  RigidBody* part;
  RigidBody* spare;
  {
    BuildBatch batch(world());
    root = &spawn("Enemy");
    root->add<RagdollController>();
    GameObject& chest = spawn("Chest", root);
    chest.add<BoxCollider>();
    part = &chest.add<RigidBody>(1.f, false);
    part->interpolate = true;
    // Left inactive by the author: not one of the ragdoll's parts.
    GameObject& hidden = spawn("Spare", root);
    hidden.add<BoxCollider>();
    spare = &hidden.add<RigidBody>(1.f, true);
    hidden.setActive(false);
  }
  auto* ragdoll = root->get<RagdollController>();
  ASSERT_EQ(ragdoll->rigidbodies().size(), 1u);
  EXPECT_TRUE(part->isKinematic());  // made so at creation
  EXPECT_FALSE(part->interpolate);

  // A part added later is not picked up: the list is never refreshed.
  RigidBody* late;
  {
    BuildBatch batch(world());
    GameObject& o = spawn("Late", &part->object());
    o.add<BoxCollider>();
    late = &o.add<RigidBody>(1.f, true);
  }
  ragdoll->EnableRagdoll();
  EXPECT_EQ(ragdoll->rigidbodies().size(), 1u);
  EXPECT_FALSE(part->isKinematic());
  EXPECT_TRUE(part->interpolate);
  EXPECT_TRUE(late->isKinematic());
  EXPECT_TRUE(spare->isKinematic());
}

TEST_F(RagdollControllerTest, TheSpaceBarRagdollsEveryEnemyAndStopAnimationOnlyFreezes) {
  Enemy a = spawnEnemy({0.f, 0.f, 0.f});
  Enemy b = spawnEnemy({3.f, 0.f, 0.f});
  frame();
  a.controller->StopAnimation();
  EXPECT_FALSE(a.animator->enabled());
  EXPECT_TRUE(a.chestBody->isKinematic());

  auto& input = engine.service<PointerInput>();
  input.setKey(PointerInput::kKeySpace, true);
  frame();
  EXPECT_FALSE(a.chestBody->isKinematic());
  EXPECT_FALSE(b.chestBody->isKinematic());
  // The key alone does not stop the animation.
  EXPECT_TRUE(b.animator->enabled());
}

}  // namespace
}  // namespace sniper
