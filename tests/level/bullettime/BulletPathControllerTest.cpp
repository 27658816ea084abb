// The bullet track's probe: a box placed by the target's whole transform
// (size unscaled) swept along the target's forward for the given distance,
// against every layer but the mask's; what it meets is named in the error
// log; what it overlaps at its start does not count; triggers follow the
// global setting.
#include "level/bullettime/BulletPathController.h"

#include <gtest/gtest.h>

#include "RangeFixture.h"

namespace sniper {
namespace {

class BulletPathControllerTest : public test::RangeFixture {
 protected:
  void SetUp() override {
    BuildBatch batch(world());
    GameObject& candidate = spawn("Candidate");
    candidate.setActive(false);
    auto& box = candidate.add<BoxCollider>(Vec3(1.f), Vec3(0.f));
    probe = &candidate.add<BulletPathController>();
    probe->boxCollider = box;
    target = &spawn("Target");
  }

  GameObject& wall(std::string name, Vec3 position, Vec3 size, int layer = layers::Default) {
    BuildBatch batch(world());
    GameObject& o = spawn(std::move(name));
    o.setPosition(position);
    o.setLayer(layer);
    o.add<BoxCollider>(size);
    return o;
  }

  bool clear(float distance = 20.f) { return probe->CheckIfPathISClear(*target, distance, target->rotation()); }

  BulletPathController* probe = nullptr;
  GameObject* target = nullptr;
};

TEST_F(BulletPathControllerTest, TheMaskNamesTheLayersThatAreNoObstacle) {
  GameObject& w = wall("Wall", {0.f, 0.f, 10.f}, {4.f, 4.f, 0.5f}, /*layer=*/5);
  struct Case {
    LayerMask mask;
    bool free;
  };
  const Case cases[] = {
      {0, false},                                   // nothing selected: every layer blocks
      {layers::All, true},                          // everything selected: always free
      {layers::bit(5), true},                       // the wall's layer
      {layers::bit(0) | layers::bit(13), false},    // other layers only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    probe->mask = c.mask;
    const auto mark = log().mark();
    EXPECT_EQ(clear(), c.free);
    EXPECT_EQ(loggedError(mark, "Wall"), !c.free);
  }
  // Even the layer that every other query skips counts as an obstacle.
  w.setLayer(layers::IgnoreRaycast);
  probe->mask = 0;
  EXPECT_FALSE(clear());
}

TEST_F(BulletPathControllerTest, OnlyWhatTheBoxMeetsWhileMovingWithinTheDistanceCounts) {
  probe->mask = 0;
  wall("AroundTheStart", {0.f, 0.f, 0.f}, {3.f, 3.f, 3.f});
  EXPECT_TRUE(clear());
  wall("FarAhead", {0.f, 0.f, 30.f}, {3.f, 3.f, 0.5f});
  EXPECT_TRUE(clear(20.f));
  EXPECT_FALSE(clear(40.f));
}

// The target turned to face +X and scaled 2: the box centre (1, 0, 0) goes
// to (0, 0, -2); its half size stays 0.5, so a wall 0.9 off that line is
// missed (a scaled box would reach it).
TEST_F(BulletPathControllerTest, TheBoxSitsByTheTargetsPlacementAndKeepsItsOwnSize) {
  probe->mask = 0;
  probe->boxCollider->setBox(Vec3(1.f), Vec3(1.f, 0.f, 0.f));
  target->setEulerAngles({0.f, 90.f, 0.f});
  target->setLocalScale(Vec3(2.f));
  struct Case {
    float wallZ;
    bool free;
  };
  const Case cases[] = {{-2.f, false}, {2.f, true}, {-1.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wallZ);
    GameObject& w = wall("Post", {8.f, 0.f, c.wallZ}, {0.5f, 2.f, 0.2f});
    EXPECT_EQ(clear(), c.free);
    world().destroyNow(&w);
  }
}

TEST_F(BulletPathControllerTest, TriggerVolumesCountAsTheGlobalSettingSays) {
  probe->mask = 0;
  GameObject& zone = wall("Zone", {0.f, 0.f, 10.f}, {4.f, 4.f, 1.f});
  zone.get<Collider>()->setTrigger(true);
  auto& physics = engine.service<PhysicsWorld>();
  physics.queriesHitTriggers = true;
  EXPECT_FALSE(clear());
  physics.queriesHitTriggers = false;
  EXPECT_TRUE(clear());
}

}  // namespace
}  // namespace sniper
