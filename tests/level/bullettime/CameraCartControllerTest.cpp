// Putting a dolly on its track: the cart takes the track, and a speed
// unless it is 0 (the template's own speed stays); the camera looks at the
// target only when the template says it follows.
#include "level/bullettime/CameraCartController.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class CameraCartControllerTest : public test::SceneFixture {};

TEST_F(CameraCartControllerTest, InitDollySetsTrackSpeedAndLookAtAsTheTemplateSays) {
  struct Case {
    float speed;
    bool followTarget;
    float expectedSpeed;
  };
  const Case cases[] = {{0.f, true, 7.f}, {2.5f, true, 2.5f}, {-1.f, false, -1.f}, {0.f, false, 7.f}};
  GameObject& track = spawn("Track");
  auto& path = track.add<SmoothPath>(std::vector<Vec3>{{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}});
  GameObject& target = spawn("Target");
  GameObject& authored = spawn("AuthoredLookAt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    GameObject* root;
    {
      BuildBatch batch(world());
      root = &spawn("Dolly");
      root->add<DollyCart>().speed = 7.f;
      root->add<CameraCartController>().followTarget = c.followTarget;
      GameObject& cam = spawn("Camera", root);
      cam.add<VirtualCamera>().lookAt = authored;
    }
    auto* dolly = root->get<CameraCartController>();
    ASSERT_NE(dolly->cart.get(), nullptr);
    ASSERT_NE(dolly->virtualCamera.get(), nullptr);
    dolly->InitDolly(path, target, c.speed);
    EXPECT_EQ(dolly->cart->speed, c.expectedSpeed);
    EXPECT_EQ(dolly->cart->path.get(), &path);
    EXPECT_EQ(dolly->virtualCamera->lookAt.get(), c.followTarget ? &target : &authored);
  }
}

}  // namespace
}  // namespace sniper
