// Walking and looking: the walking force has the same size in every
// direction (diagonals normalised) and follows the player's yaw; the look
// turns by axis x frame time x speed x a sensitivity that falls with the
// zoom, the pitch stays within -90..90, and the pointer is locked.
#include "level/bullettime/PlayerMovementController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/bullettime/Scope.h"
#include "platform/physics/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Rendering.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class PlayerMovementControllerTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    BuildBatch batch(world());
    player = &spawn("Player");
    player->setEulerAngles({0.f, 90.f, 0.f});  // facing +X
    player->add<CapsuleCollider>(0.35f, 1.8f, Vec3(0.f, 0.9f, 0.f));
    body = &player->add<RigidBody>(2.f, false);
    body->setUseGravity(false);
    body->linearDamping = 0.f;
    body->setFreezeRotation(true);
    movement = &player->add<PlayerMovementController>();
    pivot = &spawn("Pivot", player);
    GameObject& scopeObject = spawn("Scope", pivot);
    cam = &scopeObject.add<Camera>();
    scopeObject.add<Animator>();
    scope = &scopeObject.add<Scope>();
    scope->scopeCamera = *cam;
    scope->minScopeFOV = 10.f;
    scope->maxScopeFOV = 60.f;
    cam->fieldOfView = 60.f;
    movement->scope = *scope;
    movement->rifleTransformParent = *pivot;
    movement->moveSpeed = 500.f;
    movement->rotationSpeed = 100.f;
    movement->minMouseSensivity = 0.2f;
    movement->maxMouseSensivity = 1.f;
  }

  void feed(std::string_view axis, float value) { engine.service<PointerInput>().feedAxis(axis, value); }

  GameObject* player = nullptr;
  GameObject* pivot = nullptr;
  RigidBody* body = nullptr;
  Camera* cam = nullptr;
  Scope* scope = nullptr;
  PlayerMovementController* movement = nullptr;
};

TEST_F(PlayerMovementControllerTest, StartsFromTheObjectsYawWithThePointerLocked) {
  frame();
  EXPECT_NEAR(movement->currentRotationY, 90.f, 1e-3f);
  EXPECT_EQ(movement->mouseSensivity, 1.f);
  EXPECT_TRUE(engine.service<PointerInput>().pointerLocked());
}

TEST_F(PlayerMovementControllerTest, DiagonalWalkingPushesAsHardAsStraightWalking) {
  struct Case {
    float h, v;
  };
  const Case cases[] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {-1.f, 1.f}, {0.3f, -0.4f}};
  auto& physics = engine.service<PhysicsWorld>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
    body->setVelocity(Vec3(0.f));
    feed("Horizontal", c.h);
    feed("Vertical", c.v);
    frame();  // the frame reads the axes; later steps push
    body->setVelocity(Vec3(0.f));
    const auto before = physics.stepCount();
    frames(30);
    const float steps = static_cast<float>(physics.stepCount() - before);
    // Each 0.02 s step: force 0.02 x moveSpeed on 2 kg.
    const float speed = steps * (0.02f * 500.f / 2.f) * 0.02f;
    const Vec3 v = body->velocity();
    EXPECT_NEAR(glm::length(v), speed, speed * 1e-3f);
    // Local (h, 0, v) turned by the yaw of 90: +Z is world +X, +X is world -Z.
    const Vec3 expected = glm::normalize(Vec3(c.v, 0.f, -c.h));
    EXPECT_NEAR(glm::dot(glm::normalize(v), expected), 1.f, 1e-4f);
  }
  feed("Horizontal", 0.f);
  feed("Vertical", 0.f);
  frame();
  body->setVelocity(Vec3(0.f));
  frames(10);
  EXPECT_EQ(body->velocity(), Vec3(0.f));
}

TEST_F(PlayerMovementControllerTest, TheLookSlowsWithTheZoomAndThePitchStopsAtNinety) {
  struct Case {
    float fov, minFov, maxFov, sensitivity;
  };
  const Case cases[] = {
      {60.f, 10.f, 60.f, 1.f},
      {10.f, 10.f, 60.f, 0.2f},
      {35.f, 10.f, 60.f, 0.6f},
      {25.f, 25.f, 25.f, 1.f},  // no zoom range: full speed, no division by zero
  };
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fov);
    scope->minScopeFOV = c.minFov;
    scope->maxScopeFOV = c.maxFov;
    cam->fieldOfView = c.fov;
    feed("Mouse X", 2.f);
    frames(10);  // let the smoothing settle
    const float before = movement->currentRotationY;
    frame();
    EXPECT_NEAR(movement->mouseSensivity, c.sensitivity, 1e-5f);
    EXPECT_NEAR(movement->currentRotationY - before,
                movement->mouseInputX * (1.f / 60.f) * 100.f * c.sensitivity, 1e-3f);
    EXPECT_NEAR(player->localEulerAngles().y, std::fmod(movement->currentRotationY, 360.f), 1e-2f);
  }
  feed("Mouse X", 0.f);
  feed("Mouse Y", -500.f);  // pointer pulled down hard: look down
  frames(5);
  EXPECT_EQ(movement->currentRotationX, 90.f);
  EXPECT_NEAR(pivot->localEulerAngles().x, 90.f, 1e-2f);
  feed("Mouse Y", 500.f);
  frames(5);
  EXPECT_EQ(movement->currentRotationX, -90.f);
}

}  // namespace
}  // namespace sniper
