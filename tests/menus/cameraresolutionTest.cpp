// Camera view size by screen width, with the width logged.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "menus/cameraresolution.h"
#include "platform/render/Rendering.h"
#include "support/CaseName.h"

namespace sniper {
namespace {

// `size` is the orthographicSize expected once one frame has run at screen width `width`.
struct WidthCase {
  int width;
  float size;
};

class CameraResolutionTest : public test::MenuFixture,
                             public ::testing::WithParamInterface<WidthCase> {};

TEST_P(CameraResolutionTest, FitsTheViewSizeToKnownWidths) {
  const WidthCase c = GetParam();
  // The width is in place before the component is spawned, so it is there whenever the component
  // first reads it.
  engine.service<RenderSettings>().screenWidth = c.width;
  Camera* cam;
  {
    BuildBatch batch(world());
    GameObject& o = spawn("Camera");
    cam = &o.add<Camera>();
    cam->orthographic = true;
    // The 1440 case must end at this same 7.5, while 1920 and 2160 must replace it with 10.92 and
    // 12.16.
    cam->orthographicSize = 7.5f;
    o.add<cameraresolution>().cam = cam;
  }
  // Marked after the build, so just what the frame logs can satisfy the width check.
  const auto mark = log().mark();
  frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
  EXPECT_TRUE(log().containsSince(mark, std::to_string(c.width)));
}

INSTANTIATE_TEST_SUITE_P(Widths, CameraResolutionTest,
                         ::testing::Values(WidthCase{2160, 12.16f}, WidthCase{1920, 10.92f},
                                           WidthCase{1440, 7.5f}),
                         [](const auto& i) { return "Width" + test::namePart(i.param.width); });

}  // namespace
}  // namespace sniper
