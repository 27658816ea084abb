// The rig's trigger: the scope toggle comes before the shot in the same
// frame, the rifle fires only through the scope, a target at exactly the
// animation distance gets a bullet and one nearer drops at once with a
// push of 100 along the muzzle-to-hit line, shots at anything else do
// nothing, and the wheel zooms only a raised scope.
#include "level/bullettime/PlayerShootingController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RangeFixture.h"
#include "level/bullettime/Bullet.h"
#include "level/bullettime/BulletTimeController.h"
#include "level/bullettime/Scope.h"
#include "level/bullettime/TimeScaleController.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Rendering.h"

namespace sniper {
namespace {

class PlayerShootingControllerTest : public test::RangeFixture {
 protected:
  void SetUp() override {
    BuildBatch batch(world());
    GameObject& filmObject = spawn("BulletTime");  // no tracks: bullets fly unfilmed
    filmObject.add<TimeScaleController>();
    auto& film = filmObject.add<BulletTimeController>();
    GameObject& rig = spawn("Rig");
    view = &spawn("View", &rig);
    view->setPosition({0.f, 1.3f, 0.f});
    cam = &view->add<Camera>();
    cam->isMain = true;
    muzzle = &spawn("Muzzle", view);
    muzzle->setLocalPosition({0.2f, -0.1f, 0.9f});
    GameObject& scopeObject = spawn("Scope", view);
    scopeObject.add<Animator>();
    scope = &scopeObject.add<Scope>();
    scope->scopeCamera = *cam;
    scope->minScopeFOV = 10.f;
    scope->maxScopeFOV = 60.f;
    scope->scopeFOVChangeSpeed = 300.f;
    shooting = &rig.add<PlayerShootingController>();
    shooting->bulletTimeController = film;
    shooting->bulletTemplate = makeTemplate("Bullet", [](World& w) -> GameObject& {
      GameObject& root = w.create("Bullet");
      root.add<Bullet>();
      return root;
    });
    shooting->bulletSpawnTransform = *muzzle;
    shooting->scope = *scope;
    shooting->shootingForce = 30.f;
    shooting->minDistanceToPlayAnimation = 15.f;
  }

  // Presses the buttons for one frame and lets them go on the next.
  void click(bool secondary, bool primary) {
    auto& input = engine.service<PointerInput>();
    if (secondary) input.setButton(PointerInput::kSecondaryButton, true);
    if (primary) input.setButton(PointerInput::kPrimaryButton, true);
    frame();
    input.setButton(PointerInput::kSecondaryButton, false);
    input.setButton(PointerInput::kPrimaryButton, false);
    frame();
  }

  Bullet* bullet() { return world().findFirst<Bullet>(); }

  GameObject* view = nullptr;
  GameObject* muzzle = nullptr;
  Camera* cam = nullptr;
  Scope* scope = nullptr;
  PlayerShootingController* shooting = nullptr;
};

TEST_F(PlayerShootingControllerTest, TheRifleFiresOnlyThroughTheScopeAndTheToggleComesFirst) {
  struct Case {
    const char* name;
    bool scopeUpBefore;
    bool fires;
  };
  const Case cases[] = {
      {"both buttons with the scope down: it goes up, then the shot", false, true},
      {"both buttons with the scope up: it goes down, no shot", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy enemy = spawnEnemy({0.f, 0.f, 8.f});
    frame();
    shooting->isScopeEnabled = c.scopeUpBefore;
    click(true, true);
    EXPECT_EQ(shooting->isScopeEnabled, !c.scopeUpBefore);
    EXPECT_EQ(!enemy.chestBody->isKinematic(), c.fires);
    world().destroyNow(enemy.root);
  }
  // The primary button alone, scope down: nothing.
  shooting->isScopeEnabled = false;
  Enemy enemy = spawnEnemy({0.f, 0.f, 8.f});
  frame();
  click(false, true);
  EXPECT_TRUE(enemy.chestBody->isKinematic());
}

TEST_F(PlayerShootingControllerTest, ATargetAtExactlyTheAnimationDistanceGetsABullet) {
  Enemy enemy = spawnEnemy({0.f, 0.f, 30.f});
  frame();
  RaycastHit hit;
  ASSERT_TRUE(engine.service<PhysicsWorld>().raycast(view->position(), view->forward(), hit));
  const float exact = length(hit.point - muzzle->position());
  shooting->isScopeEnabled = true;
  shooting->wasScopeOn = true;

  // One hair further than the target: a close shot.
  shooting->minDistanceToPlayAnimation = std::nextafter(exact, 1e9f);
  click(false, true);
  EXPECT_EQ(bullet(), nullptr);
  EXPECT_FALSE(enemy.chestBody->isKinematic());
  world().destroyNow(enemy.root);

  Enemy second = spawnEnemy({0.f, 0.f, 30.f});
  frame();
  shooting->minDistanceToPlayAnimation = exact;
  click(false, true);
  Bullet* b = bullet();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->hitTransform.get(), second.chest);
  EXPECT_EQ(b->hitPoint, hit.point);
  EXPECT_EQ(b->shootingForce, 30.f);
  // Frozen in its pose while the bullet flies, not yet limp.
  EXPECT_FALSE(second.animator->enabled());
  EXPECT_TRUE(second.chestBody->isKinematic());
}

TEST_F(PlayerShootingControllerTest, ACloseShotPushesThePartAlongTheMuzzleToHitLine) {
  Enemy enemy = spawnEnemy({0.f, 0.f, 8.f}, /*weightless=*/true, /*chestMass=*/5.f);
  frame();
  RaycastHit hit;
  ASSERT_TRUE(engine.service<PhysicsWorld>().raycast(view->position(), view->forward(), hit));
  const Vec3 line = glm::normalize(hit.point - muzzle->position());
  shooting->isScopeEnabled = true;
  auto& input = engine.service<PointerInput>();
  input.setButton(PointerInput::kPrimaryButton, true);
  frame();
  input.setButton(PointerInput::kPrimaryButton, false);
  const Vec3 v = enemy.chestBody->velocity();
  EXPECT_NEAR(v.x, line.x * 20.f, 1e-3f);
  EXPECT_NEAR(v.y, line.y * 20.f, 1e-3f);
  EXPECT_NEAR(v.z, line.z * 20.f, 1e-3f);
  EXPECT_EQ(bullet(), nullptr);
}

TEST_F(PlayerShootingControllerTest, ShotsAtAnythingButAnEnemyDoNothing) {
  BuildBatch* none = nullptr;
  (void)none;
  shooting->isScopeEnabled = true;
  click(false, true);  // nothing in the way at all
  EXPECT_EQ(bullet(), nullptr);
  {
    BuildBatch batch(world());
    GameObject& wall = spawn("Wall");
    wall.setPosition({0.f, 1.3f, 30.f});
    wall.add<BoxCollider>(Vec3(4.f, 4.f, 0.5f));
  }
  click(false, true);
  EXPECT_EQ(bullet(), nullptr);
}

TEST_F(PlayerShootingControllerTest, TheWheelZoomsARaisedScopeAndEachRaisingStartsWide) {
  auto& input = engine.service<PointerInput>();
  frame();
  input.addScroll(1.f);
  frame();
  EXPECT_EQ(cam->fieldOfView, 60.f);  // scope down: held at the widest
  click(true, false);
  EXPECT_TRUE(scope->animator->getBool(Scope::SCOPE));
  input.addScroll(2.f);
  frame();
  EXPECT_NEAR(cam->fieldOfView, 60.f - 2.f * 300.f / 60.f, 1e-3f);
  click(true, false);  // down, and up again
  EXPECT_FALSE(scope->animator->getBool(Scope::SCOPE));
  click(true, false);
  EXPECT_EQ(cam->fieldOfView, 60.f);
}

}  // namespace
}  // namespace sniper
