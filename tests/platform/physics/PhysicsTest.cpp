// Physics world: ray casts with layer masks, box sweeps and overlaps,
// trigger delivery after the step, bodies following and leaving the scene,
// and the kinematic-to-simulated switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Places colliders and bodies in a scene, steps it and checks queries, trigger events and motion
// against simple geometry. Box sizes are full edge lengths, so a unit box centred at z = 10 is hit
// at 9.5. Queries see new, disabled or destroyed colliders at once, but a moved object reaches
// them only with the next frame or an explicit sync. Frames and physics steps don't line up one to
// one, so several tests run extra frames to be certain of a step.
class PhysicsTest : public test::SceneFixture {
 protected:
  PhysicsWorld& physics() { return engine.service<PhysicsWorld>(); }

  GameObject& box(std::string name, Vec3 pos, Vec3 size = Vec3(1.f), int layer = 0) {
    GameObject& o = spawn(std::move(name));
    o.setLayer(layer);
    o.setPosition(pos);
    o.add<BoxCollider>(size);
    return o;
  }
};

// The three boxes stand in line, so the nearest one the mask lets through must win. The last mask
// drops layers 8 and 0, and DefaultQuery already leaves out the ignore layer, so nothing remains.
TEST_F(PhysicsTest, RaycastHonoursLayerMasksAndTheIgnoreLayer) {
  box("near", {0, 0, 5}, Vec3(1.f), layers::IgnoreRaycast);
  box("mid", {0, 0, 10}, Vec3(1.f), 8);
  box("far", {0, 0, 15});

  struct Case {
    LayerMask mask;
    const char* expect;
  } cases[] = {
      {layers::DefaultQuery, "mid"},
      {layers::All, "near"},
      {layers::bit(layers::Default), "far"},
      {layers::DefaultQuery & ~layers::bit(8) & ~layers::bit(0), nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = physics().raycast({0, 0, 0}, {0, 0, 1}, hit, kUnlimited, c.mask);
    if (!c.expect) {
      EXPECT_FALSE(got) << std::hex << c.mask;
      continue;
    }
    ASSERT_TRUE(got) << c.expect;
    EXPECT_EQ(hit.object()->name(), c.expect);
  }

  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 9.f)) << "beyond max distance";
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
}

// The box around the origin spans -1 to 1. Neither its inside nor the face where the ray leaves it
// may count as a hit.
TEST_F(PhysicsTest, RayStartingInsideAColliderSkipsIt) {
  box("around", {0, 0, 0}, Vec3(2.f));
  box("ahead", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name(), "ahead");
}

TEST_F(PhysicsTest, TriggersFollowTheGlobalSettingUnlessTheQueryOverrides) {
  GameObject& t = box("trigger", {0, 0, 3});
  t.get<Collider>()->setTrigger(true);
  box("wall", {0, 0, 8});
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name(), "trigger");
  // Changes the setting for later queries that don't choose for themselves; the last cast below
  // passes Collide and hits the trigger regardless.
  physics().queriesHitTriggers = false;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name(), "wall");
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit, kUnlimited, layers::DefaultQuery,
                                TriggerQuery::Collide));
  EXPECT_EQ(hit.object()->name(), "trigger");
}

TEST_F(PhysicsTest, BoxSweepDoesNotReportCollidersOverlappingItsStart) {
  box("overlapped", {0, 0, 0.5f}, Vec3(2.f));  // the box starts inside this one
  box("ahead", {0, 0, 6});
  box("ignored", {0, 0, 4}, Vec3(1.f), layers::IgnoreRaycast);
  RaycastHit hit;
  ASSERT_TRUE(physics().boxCast({0, 0, 0}, Vec3(0.25f), {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name(), "ahead");
  // The sweep takes half extents: the front face at 5.5 less 0.25 gives 5.25. The ignored box
  // would have stopped it at 3.25.
  EXPECT_NEAR(hit.distance, 5.25f, 0.05f);
  EXPECT_FALSE(physics().boxCast({0, 0, 0}, Vec3(0.25f), {0, 0, 1}, hit, identityQuat(), 3.f));
}

TEST_F(PhysicsTest, OverlapListsEachColliderOnceInTheOrderTheyJoined) {
  box("b", {1, 0, 0});
  box("a", {-1, 0, 0});
  box("outside", {10, 0, 0});
  box("hidden", {0, 1, 0}, Vec3(1.f), layers::IgnoreRaycast);
  GameObject& c = spawn("c");
  c.add<SphereCollider>(0.5f);
  c.add<CapsuleCollider>(0.3f, 2.f);  // a second collider of the same object

  std::vector<Collider*> found;
  ASSERT_EQ(physics().overlapBox({0, 0, 0}, Vec3(1.f), found), 4);
  std::vector<std::string> names;
  for (Collider* col : found) names.push_back(col->object().name());
  // The order is that of joining, not of name or distance. The object c appears twice because each
  // of its colliders counts.
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "c"}));
  EXPECT_EQ(physics().overlapBox({0, 0, 0}, Vec3(1.f), found, identityQuat(), layers::All), 5);
}

TEST_F(PhysicsTest, DeactivatedAndDestroyedObjectsLeaveTheWorld) {
  GameObject& wall = box("wall", {0, 0, 5});
  RaycastHit hit;
  EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.setActive(false);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.setActive(true);
  EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.get<Collider>()->setEnabled(false);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Enabled again first, so that the miss after the next line is due to the destruction and not to
  // the disabled collider.
  wall.get<Collider>()->setEnabled(true);
  world().destroyNow(wall);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(physics().colliderCount(), 0u);
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirObjectsOncePerFrame) {
  GameObject& wall = box("wall", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.setPosition({0, 0, 8});
  frame();
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  wall.setPosition({0, 0, 3});
  // Carries the move over without a frame, for code that must query right after moving something.
  physics().syncTransforms();
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// Records trigger entries with what the physics world had done by then.
class TriggerProbe : public ScriptOf<TriggerProbe> {
 public:
  static constexpr std::string_view kClass = "TriggerProbe";
  std::vector<std::string> entered;
  std::vector<std::uint64_t> stepAtEntry;
  // The two lists grow together, so the same index gives the other object's name and the step
  // count when its entry was delivered.
  void onTriggerEntered(GameObject& other) override {
    entered.push_back(other.name());
    stepAtEntry.push_back(engine().service<PhysicsWorld>().stepCount());
  }
};

TEST_F(PhysicsTest, TriggerEntriesArriveAfterTheStepOncePerEntry) {
  GameObject& zone = box("zone", {0, 0, 0}, Vec3(2.f));
  zone.get<Collider>()->setTrigger(true);
  auto& zoneProbe = zone.add<TriggerProbe>();
  box("wall", {0.5f, 0, 0});  // static inside the zone: never an entry

  // Starts well outside the zone, which spans -1 to 1, so that moving it in later is a real entry.
  GameObject& mover = box("mover", {0, 0, -5}, Vec3(0.5f));
  mover.add<RigidBody>(1.f, true);
  auto& moverProbe = mover.add<TriggerProbe>();
  frame();
  EXPECT_TRUE(zoneProbe.entered.empty());

  mover.setPosition({0, 0, 0});
  const std::uint64_t before = physics().stepCount();
  frame();
  ASSERT_EQ(zoneProbe.entered, (std::vector<std::string>{"mover"}));
  EXPECT_EQ(moverProbe.entered, (std::vector<std::string>{"zone"}));
  EXPECT_GT(zoneProbe.stepAtEntry[0], before) << "delivered after the step ran";

  frames(5);  // still inside: no new entry
  EXPECT_EQ(zoneProbe.entered.size(), 1u);
  mover.setPosition({0, 0, -5});
  // A single frame may contain no physics step. Two frames of 1/60 second cover more than one step
  // of 0.02, so the exit is noticed before the mover comes back.
  frames(2);
  mover.setPosition({0, 0, 0.5f});
  frames(2);
  EXPECT_EQ(zoneProbe.entered.size(), 2u);
}

TEST_F(PhysicsTest, SimulatedBodyFallsAndRestsOnTheGround) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = box("crate", {0, 3, 0}, Vec3(1.f));
  auto& body = crate.add<RigidBody>(2.f);
  seconds(2.0);
  // The ground's top face is at 0, so a unit crate comes to rest with its centre at 0.5.
  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(body.velocity()), 0.1f);

  // Moving a simulated body's object teleports it.
  crate.setPosition({5, 4, 0});
  frame();
  EXPECT_NEAR(crate.position().x, 5.f, 1e-3f);
  // One frame of falling from 4 costs little height. Had the simulation kept its own pose, the
  // crate would be back near the ground at x = 0.
  EXPECT_GT(crate.position().y, 3.5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndTurnsSimulatedAtOnce) {
  GameObject& part = box("part", {0, 5, 0}, Vec3(0.5f));
  auto& body = part.add<RigidBody>(3.f, true);
  body.addImpulse({0, 0, 100});  // kinematic bodies ignore pushes
  frames(10);
  EXPECT_NEAR(part.position().y, 5.f, 1e-4f);
  EXPECT_NEAR(part.position().z, 0.f, 1e-4f);

  part.setPosition({0, 6, 0});
  frame();
  RaycastHit hit;
  // Casts at the new height of 6; the part's half size is 0.25, so a body left at 5 would be
  // missed.
  ASSERT_TRUE(physics().raycast({0, 6, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidBody(), &body);

  body.setKinematic(false);
  body.addImpulse({0, 0, 30});  // right after the switch: takes effect
  // An impulse of 30 on a mass of 3 adds 10 to the speed, readable before a step has run.
  EXPECT_NEAR(body.velocity().z, 10.f, 1e-3f);
  frames(30);
  EXPECT_LT(part.position().y, 5.f) << "falls under gravity";
  // Thirty frames are half a second, so 10 units a second carry the part about 5 along z.
  EXPECT_GT(part.position().z, 3.f) << "thrown by the impulse";
}

TEST_F(PhysicsTest, ContinuousForceAndGravitySwitch) {
  GameObject& puck = spawn("puck");
  puck.add<SphereCollider>(0.2f);
  auto& body = puck.add<RigidBody>(1.f);
  body.setUseGravity(false);
  for (int i = 0; i < 50; ++i) {  // one second of 2 N
    // A force lasts for one step and is given again before each frame: 2 N on 1 kg for one second
    // gives a speed of 2. If it piled up from step to step, the speed would reach about 51.
    body.addForce({2, 0, 0});
    engine.world().frame(0.02);
  }
  EXPECT_NEAR(body.velocity().x, 2.f, 0.15f);
  EXPECT_NEAR(body.velocity().y, 0.f, 1e-4f);
}

TEST_F(PhysicsTest, InterpolatedBodiesMoveEveryFrameBetweenSteps) {
  // 60 frames a second against 50 steps: one frame in six has no step.
  auto fallingHeights = [&](bool interpolate) {
    GameObject& ball = spawn("ball");
    // Keeps the two balls ten units apart, since the first is still in the scene when the second
    // falls.
    ball.setPosition({interpolate ? 5.f : -5.f, 50.f, 0.f});
    ball.add<SphereCollider>(0.2f);
    ball.add<RigidBody>(1.f).interpolate = interpolate;
    frames(3);
    int still = 0;
    float last = ball.position().y;
    for (int i = 0; i < 30; ++i) {
      frame();
      // Counts frames in which the height didn't change at all. Thirty frames hold about 25 steps,
      // so without interpolation some five frames stand still; the check asks for four to allow
      // for where the count begins.
      still += ball.position().y == last;
      last = ball.position().y;
    }
    return still;
  };
  EXPECT_GE(fallingHeights(false), 4);
  EXPECT_EQ(fallingHeights(true), 0);
}

TEST_F(PhysicsTest, JointKeepsTwoBodiesTogetherAndGoesWithEitherBody) {
  GameObject& upper = box("upper", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
  auto& a = upper.add<RigidBody>(1.f, true);
  GameObject& lower = box("lower", {0, 4.4f, 0}, {0.3f, 0.9f, 0.3f});
  auto& b = lower.add<RigidBody>(1.f);
  // The anchor lies where the boxes meet: the upper one ends at 5 - 0.15 and the lower one begins
  // at 4.4 + 0.45, both 4.85. The kinematic upper body carries the weight.
  physics().addJoint(a, b, {0, 4.85f, 0}, {0, -1, 0});
  EXPECT_EQ(physics().jointCount(), 1u);
  seconds(1.0);
  EXPECT_NEAR(glm::length(lower.position() - Vec3(0, 4.4f, 0)), 0.f, 0.1f) << "hangs from the joint";
  // Destroying one body takes the joint with it at once, which leaves the lower body free to fall.
  world().destroyNow(upper);
  EXPECT_EQ(physics().jointCount(), 0u);
  seconds(0.5);
  EXPECT_LT(lower.position().y, 3.5f) << "falls once the joint is gone";
}

}  // namespace
}  // namespace sniper
