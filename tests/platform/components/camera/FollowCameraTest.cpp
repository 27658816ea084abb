// Follow camera: the rig settles on its target's position and heading, the
// camera below it looks at the target, turning takes the short way round.
#include "platform/components/camera/FollowCamera.h"

#include <gtest/gtest.h>

#include "platform/render/Rendering.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class FollowCameraTest : public test::SceneFixture {};

TEST_F(FollowCameraTest, ConvergesBehindTheTargetAndLooksAtIt) {
  GameObject& target = spawn("Enemy");
  target.setPosition(Vec3(10, 0, 5));
  target.setRotation(angleAxis(90.f, kUp));  // facing +X
  GameObject& rig = spawn("Cam1");
  auto& follow = rig.add<FollowCamera>();
  GameObject& cam = spawn("Camera", &rig);
  cam.setLocalPosition(Vec3(0, 2, -4));
  cam.add<Camera>();
  follow.target = target;

  seconds(0.1);
  const float early = distance(rig.position(), target.position());
  EXPECT_GT(early, 5.f);  // smooth, not a jump
  seconds(5.0);
  EXPECT_LT(distance(rig.position(), target.position()), 0.01f);
  EXPECT_NEAR(glm::dot(rig.forward(), kRight), 1.f, 1e-3f);
  // Behind (-X of the target), above, looking at a point over it.
  EXPECT_NEAR(cam.position().x, 6.f, 0.05f);
  EXPECT_NEAR(cam.position().y, 2.f, 0.05f);
  const Vec3 toLook = glm::normalize(target.position() + kUp * follow.lookHeight - cam.position());
  EXPECT_NEAR(glm::dot(cam.forward(), toLook), 1.f, 1e-3f);

  // Stopped time holds it still.
  world().setTimeScale(0.0);
  target.setPosition(Vec3(50, 0, 50));
  seconds(1.0);
  EXPECT_LT(distance(rig.position(), Vec3(10, 0, 5)), 0.01f);
}

TEST(FollowStep, TurnsTheShortWayRound) {
  const FollowPose next = followStep({Vec3(0.f), 350.f}, Vec3(0.f), 10.f, 1.f, 1.f, 0.1);
  EXPECT_GT(next.yaw, 350.f);
  EXPECT_EQ(easeFactor(3.f, 0.0), 0.f);
  EXPECT_NEAR(easeFactor(3.f, 100.0), 1.f, 1e-6f);
}

}  // namespace
}  // namespace sniper
