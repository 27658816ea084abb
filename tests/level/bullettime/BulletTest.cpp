// The bullet's flight and arrival and the enemy's reaction: the 0.1 arrival
// window (swept over long steps, reacted to once, exclusive of a float 0.1),
// frozen time, a hit point at the bullet itself, the spin, the push along
// the bullet's own forward, and hits on objects that are not, or only
// partly, an enemy.
#include "level/bullettime/Bullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RangeFixture.h"

namespace sniper {
namespace {

class BulletTest : public test::RangeFixture {
 protected:
  // A bullet at `position` facing `yaw`, launched at `hitPoint` on `hit`.
  Bullet& launch(Vec3 position, float force, GameObject* hit, Vec3 hitPoint, float yaw = 0.f) {
    BuildBatch batch(world());
    GameObject& root = spawn("Bullet");
    root.setPosition(position);
    root.setEulerAngles({0.f, yaw, 0.f});
    auto& bullet = root.add<Bullet>();
    visual = &spawn("Visual", &root);
    bullet.visualTransform = *visual;
    bullet.Launch(force, hit, hitPoint);
    return bullet;
  }

  GameObject* visual = nullptr;
};

// Bullets flying at the chest centre from 1 unit away, at 60 frames a
// second: the arrival is swept over each frame's step, so a step that jumps
// the window arrives as one that lands in it does, and one that stays in it
// for frames reacts once.
TEST_F(BulletTest, ArrivalIsAStepThatPassesWithinPointOneOfTheHitPoint) {
  struct Case {
    const char* name;
    float start;  // distance in front of the hit point
    float force;  // units per second, 60 frames a second
    bool reacts;
  };
  const Case cases[] = {
      {"steps of 0.3 jump the window", 1.05f, 18.f, true},
      {"steps of 5 jump the target from afar", 30.f, 300.f, true},
      {"steps of 0.15 land in it", 1.05f, 9.f, true},
      {"steps of 0.01 stay in it for frames", 1.05f, 0.6f, true},
      {"steps of 0.01 that stop short of it", 1.05f, 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy enemy = spawnEnemy({0.f, 0.f, 0.f}, /*weightless=*/true);
    const Vec3 target = enemy.chest->position();
    Bullet& bullet = launch(target - Vec3(0.f, 0.f, c.start), c.force, enemy.chest, target);
    seconds(3.0);
    EXPECT_EQ(bullet.isEnemyShot, c.reacts);
    EXPECT_EQ(enemy.chestBody->isKinematic(), !c.reacts);
    EXPECT_EQ(enemy.animator->enabled(), !c.reacts);
    if (c.reacts) {
      // One push of 100 on a 2 kg part, however many frames were inside.
      EXPECT_NEAR(glm::length(enemy.chestBody->velocity()), 50.f, 1e-3f);
    }
    if (c.force * 3.f > c.start + 1.f) {
      EXPECT_GT(bullet.object().position().z, target.z + 1.f);  // flew on past
    }
    world().destroyNow(enemy.root);
    world().destroyNow(&bullet.object());
  }
}

TEST_F(BulletTest, AFloatDistanceOfExactlyPointOneIsNotAnArrival) {
  struct Case {
    float gap;
    bool reacts;
  };
  // 0.1f is 0.100000001490116..., a hair above the double 0.1.
  const Case cases[] = {{0.1f, false}, {std::nextafter(0.1f, 0.f), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    Enemy enemy = spawnEnemy({0.f, 0.f, 0.f});
    const Vec3 target = enemy.chest->position();
    // Force 0: the bullet stays at exactly this gap.
    Bullet& bullet = launch(target - Vec3(0.f, 0.f, c.gap), 0.f, enemy.chest, target);
    ASSERT_EQ(distance(bullet.object().position(), target), c.gap);
    frames(5);
    EXPECT_EQ(bullet.isEnemyShot, c.reacts);
    world().destroyNow(enemy.root);
    world().destroyNow(&bullet.object());
  }
}

TEST_F(BulletTest, FrozenTimeHoldsTheBulletAndItsSpinUntilTimeRunsAgain) {
  Enemy enemy = spawnEnemy({0.f, 0.f, 0.f});
  const Vec3 target = enemy.chest->position();
  const Vec3 start = target - Vec3(0.f, 0.f, 0.5f);
  Bullet& bullet = launch(start, 6.f, enemy.chest, target);
  world().setTimeScale(0.0);
  frames(30);
  EXPECT_EQ(bullet.object().position(), start);
  EXPECT_EQ(visual->localRotation(), identityQuat());
  EXPECT_FALSE(bullet.isEnemyShot);
  world().setTimeScale(1.0);
  seconds(0.2);
  EXPECT_TRUE(bullet.isEnemyShot);
}

TEST_F(BulletTest, FliesStraightAndSpinsTwelveHundredDegreesASecond) {
  Bullet& bullet = launch({0.f, 1.f, 0.f}, 30.f, nullptr, {0.f, 1.f, 100.f}, /*yaw=*/0.f);
  frame();
  const float dt = 1.f / 60.f;
  EXPECT_NEAR(bullet.object().position().z, 30.f * dt, 1e-5f);
  // 20 degrees about the visible child's own forward axis.
  const Quat spin = visual->localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(spin)), 1200.f * dt, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::axis(spin), kForward), 1.f, 1e-5f);
  // A bullet with nothing to hit flies on and never reacts.
  seconds(1.0);
  EXPECT_FALSE(bullet.isEnemyShot);
}

TEST_F(BulletTest, AHitPointAtTheBulletReactsOnTheFirstFrameAndTheBulletStays) {
  Enemy enemy = spawnEnemy({0.f, 0.f, 0.f});
  const Vec3 target = enemy.chest->position();
  Bullet& bullet = launch(target, 30.f, enemy.chest, target);
  EXPECT_EQ(bullet.direction, Vec3(0.f));
  frame();
  EXPECT_TRUE(bullet.isEnemyShot);
  EXPECT_EQ(bullet.object().position(), target);
}

TEST_F(BulletTest, ThePushFollowsTheBulletsOwnForwardNotItsFlight) {
  Enemy enemy = spawnEnemy({0.f, 0.f, 0.f}, /*weightless=*/true);
  const Vec3 target = enemy.chest->position();
  // Flying along +Z while the bullet object faces +X (yaw 90).
  Bullet& bullet = launch(target - Vec3(0.f, 0.f, 0.05f), 1.f, enemy.chest, target, /*yaw=*/90.f);
  frame();
  ASSERT_TRUE(bullet.isEnemyShot);
  const Vec3 v = enemy.chestBody->velocity();
  EXPECT_NEAR(v.x, 50.f, 1e-3f);
  EXPECT_NEAR(v.z, 0.f, 1e-3f);
}

TEST_F(BulletTest, HitsOnPartsWithoutABodyOrOutsideAnEnemy) {
  // A part with no body of its own: the enemy above it still goes limp.
  Enemy enemy = spawnEnemy({0.f, 0.f, 0.f});
  const Vec3 head = enemy.head->position();
  Bullet& onHead = launch(head, 0.f, enemy.head, head);
  frame();
  EXPECT_TRUE(onHead.isEnemyShot);
  EXPECT_FALSE(enemy.chestBody->isKinematic());
  EXPECT_FALSE(enemy.animator->enabled());

  // Not part of an enemy: the bullet arrives and passes, nothing reacts and
  // the test repeats frame after frame.
  GameObject& wall = spawn("Wall");
  wall.setPosition({5.f, 1.f, 0.f});
  Bullet& onWall = launch(wall.position(), 0.f, &wall, wall.position());
  frames(3);
  EXPECT_FALSE(onWall.isEnemyShot);
}

// A close shot passes the muzzle-to-hit vector unnormalised; the push on
// the part is still exactly 100 along it.
TEST_F(BulletTest, TheShotImpulseIsOneHundredAlongTheNormalisedDirection) {
  const Vec3 directions[] = {{0.f, 0.f, 37.f}, {21.f, 0.f, 28.f}, {0.f, -0.003f, 0.004f}};
  for (const Vec3& d : directions) {
    SCOPED_TRACE(d.z);
    Enemy enemy = spawnEnemy({0.f, 0.f, 0.f}, /*weightless=*/true, /*chestMass=*/4.f);
    frame();
    enemy.controller->OnEnemyShot(d, enemy.chestBody);
    const Vec3 expected = glm::normalize(d) * (100.f / 4.f);
    const Vec3 v = enemy.chestBody->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
    EXPECT_NEAR(v.z, expected.z, 1e-4f);
    world().destroyNow(enemy.root);
  }
}

}  // namespace
}  // namespace sniper
