// Camera brain: the live virtual camera is the highest-priority one and,
// among equals, the most recently activated; the brain takes on its
// placement, aim and lens in the late step, after the carts have moved.
#include "platform/components/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include "platform/render/LiveCamera.h"
#include "platform/render/Rendering.h"
#include "platform/components/camera/DollyCart.h"
#include "platform/components/camera/SmoothPath.h"
#include "platform/components/camera/VirtualCamera.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class CameraBrainTest : public test::SceneFixture {
 protected:
  VirtualCamera& vcam(const char* name, Vec3 at, float fov = 60.f) {
    GameObject& o = spawn(name);
    o.setPosition(at);
    auto& v = o.add<VirtualCamera>();
    v.fieldOfView = fov;
    return v;
  }
  GameObject& brainObject = spawn("BrainCamera");
  Camera& lens = brainObject.add<Camera>();
  CameraBrain& brain = brainObject.add<CameraBrain>();
};

TEST_F(CameraBrainTest, ShowsTheMostRecentlyActivatedCameraAmongEquals) {
  VirtualCamera& a = vcam("A", Vec3(1, 0, 0), 40.f);
  VirtualCamera& b = vcam("B", Vec3(2, 0, 0), 30.f);
  EXPECT_EQ(brain.liveCamera(), &b);
  a.object().setActive(false);
  a.object().setActive(true);
  EXPECT_EQ(brain.liveCamera(), &a);
  frame();
  EXPECT_EQ(brainObject.position(), Vec3(1, 0, 0));
  EXPECT_EQ(lens.fieldOfView, 40.f);

  a.object().setActive(false);  // back to the one still on
  EXPECT_EQ(brain.liveCamera(), &b);
  a.object().setActive(true);
  b.priority = 20;  // a higher priority wins over a later activation
  EXPECT_EQ(brain.liveCamera(), &b);
  world().destroyNow(b.object());
  EXPECT_EQ(brain.liveCamera(), &a);
}

TEST_F(CameraBrainTest, LiveViewAimsAtTheTargetAndIsEmptyWithoutBrainOrCamera) {
  EXPECT_FALSE(CameraBrain::liveView(world()));
  GameObject& target = spawn("Target");
  target.setPosition(Vec3(0, 0, 10));
  VirtualCamera& v = vcam("V", Vec3(10, 0, 10), 25.f);
  v.lookAt = target;
  auto view = CameraBrain::liveView(world());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->position, Vec3(10, 0, 10));
  EXPECT_NEAR(glm::dot(view->rotation * kForward, Vec3(-1, 0, 0)), 1.f, 1e-4f);
  EXPECT_EQ(view->fieldOfView, 25.f);

  // The window's choice of view: the brain's while it is live, else the
  // highest-priority camera.
  GameObject& main = spawn("Main");
  main.setPosition(Vec3(0, 5, 0));
  main.add<Camera>().priority = 5;
  auto& selector = engine.service<LiveCameraSelector>();
  ASSERT_TRUE(selector.liveView());
  EXPECT_EQ(selector.liveView()->position, Vec3(10, 0, 10));
  brainObject.setActive(false);
  EXPECT_FALSE(CameraBrain::liveView(world()));
  EXPECT_EQ(selector.liveView()->position, Vec3(0, 5, 0));
}

TEST_F(CameraBrainTest, FollowsACameraOnACartInTheSameFrame) {
  GameObject& track = spawn("Track");
  auto& path = track.add<SmoothPath>(std::vector<Vec3>{Vec3(0, 0, 0), Vec3(0, 0, 100)});
  GameObject& cartObject = spawn("Cart");
  auto& cart = cartObject.add<DollyCart>();
  cart.path = &path;
  cart.speed = 60.f;
  GameObject& onCart = spawn("Camera", &cartObject);
  onCart.add<VirtualCamera>();
  frame();
  EXPECT_NEAR(brainObject.position().z, 1.f, 1e-3f);  // this frame's cart position
  frame();
  EXPECT_NEAR(brainObject.position().z, 2.f, 1e-3f);
}

}  // namespace
}  // namespace sniper
