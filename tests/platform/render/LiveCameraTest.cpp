// Choice of the camera the screen shows.
#include "platform/render/LiveCamera.h"

#include <gtest/gtest.h>

#include "platform/render/Rendering.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Puts cameras in a fixture scene, advances a frame and asks the engine's LiveCameraSelector which
// one is shown. live() reduces the optional view to its camera pointer, so null covers both no
// view and a view that names no camera.
class LiveCameraTest : public test::SceneFixture {
 protected:
  Camera& camera(const char* name, int priority, bool isMain = false) {
    auto& c = spawn(name).add<Camera>();
    c.priority = priority;
    c.isMain = isMain;
    return c;
  }
  const Camera* live() {
    auto v = engine.service<LiveCameraSelector>().liveView();
    return v ? v->camera : nullptr;
  }
};

TEST_F(LiveCameraTest, HighestPriorityActiveCameraWinsAndTiesGoToMain) {
  EXPECT_FALSE(engine.service<LiveCameraSelector>().liveView().has_value());
  auto& low = camera("Low", 0);
  auto& high = camera("High", 5);
  auto& tie = camera("Tie", 5, true);
  frame();
  EXPECT_EQ(live(), &tie);
  // Switching off the component and, below, deactivating its object are separate ways out of the
  // choice. No frame() runs in between, so the selector has to notice each change at the next
  // call.
  tie.setEnabled(false);
  EXPECT_EQ(live(), &high);
  high.object().setActive(false);
  EXPECT_EQ(live(), &low);
}

TEST_F(LiveCameraTest, ViewCarriesThePlacementAndLens) {
  auto& c = camera("Main", 0);
  c.fieldOfView = 20.f;
  c.object().setPosition({1.f, 2.f, 3.f});
  c.object().setEulerAngles({0.f, 90.f, 0.f});
  frame();
  auto v = engine.service<LiveCameraSelector>().liveView();
  ASSERT_TRUE(v);
  EXPECT_FLOAT_EQ(v->fieldOfView, 20.f);
  EXPECT_NEAR(v->position.z, 3.f, 1e-5f);
  // A yaw of 90 degrees carries the forward axis onto +x.
  Vec3 forward = v->rotation * kForward;
  EXPECT_NEAR(forward.x, 1.f, 1e-4f);
}

TEST_F(LiveCameraTest, ChooserAnswersFirstAndFallsBackWhenItHasNothing) {
  auto& main = camera("Main", 0);
  frame();
  auto& selector = engine.service<LiveCameraSelector>();
  bool answer = true;
  selector.setChooser([&](World&) -> std::optional<CameraView> {
    if (!answer) return std::nullopt;
    CameraView v;
    v.fieldOfView = 33.f;
    return v;
  });
  // The chooser captures `answer` by reference, so flipping it below changes the result without
  // installing the chooser again.
  EXPECT_FLOAT_EQ(selector.liveView()->fieldOfView, 33.f);
  answer = false;
  EXPECT_EQ(selector.liveView()->camera, &main);
  selector.setChooser({});
  EXPECT_FALSE(selector.hasChooser());
}

}  // namespace
}  // namespace sniper
