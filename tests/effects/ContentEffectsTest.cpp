// The content helpers: the distortion set-up (one volume per scene, emitter
// materials on the emitter shader, the scope lens shown with the scope
// overlay and sized to the view, the bullet's heat trail drawn) and the fan
// put on top of a map pole.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Effects.h"
#include "effects/Distortion.h"
#include "effects/DistortionRenderer.h"
#include "platform/render/Materials.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Rendering.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class ContentEffectsTest : public test::SceneFixture {
 protected:
  std::vector<std::string> drawnMaterials() {
    const PostProcessFrame frame = engine.service<PostProcessStack>().render(*camera, 1280, 720);
    std::vector<std::string> out;
    for (const auto* d : frame.commands.all<DrawRendererCmd>()) out.push_back(d->material);
    return out;
  }
  Camera* camera = nullptr;
};

TEST_F(ContentEffectsTest, ScopeLensFollowsTheOverlayAndTheTrailIsAlwaysDrawn) {
  GameObject* overlayObj;
  GameObject* lensObj;
  {
    BuildBatch batch(world());  // as a scene builder runs
    auto& view = spawn("MainCamera");
    camera = &view.add<Camera>();
    overlayObj = &spawn("ZoomImage");
    overlayObj->setActive(false);
    lensObj = &addScopeDistortion(world(), view, overlayObj);
    addHeatTrail(spawn("Bullet"));
    addDistortionCamera(world(), spawn("BulletCamera"));  // a second camera, same volume
  }
  GameObject& overlay = *overlayObj;
  GameObject& lens = *lensObj;
  frame();

  EXPECT_EQ(world().findAll<PostProcessVolume>().size(), 1u);
  EXPECT_EQ(drawnMaterials(), std::vector<std::string>{"HeatDistortion"});

  overlay.setActive(true);
  camera->fieldOfView = 20.f;
  frame();
  EXPECT_EQ(drawnMaterials(), (std::vector<std::string>{"HeatDistortion", "ScopeLensDistortion"}));
  EXPECT_NEAR(lens.localScale().x, 2.f * 0.95f * std::tan(glm::radians(10.f)) * 0.3f, 1e-5f);

  const Material* m = engine.service<Materials>().find("ScopeLensDistortion");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader, DistortionRenderer::kEmitterShaderName);
  EXPECT_NE(Shaders::find(m->shader), nullptr);
}

TEST_F(ContentEffectsTest, PoleFanSitsOnThePoleTopUnstretchedAndTurns) {
  auto& props = spawn("Props");
  auto& pole = spawn("pole 1", &props);
  pole.setPosition({5.f, 0.f, 0.f});
  pole.setLocalScale({0.3f, 6.f, 0.3f});
  GameObject& fan = addPoleFan(pole);
  EXPECT_EQ(fan.parent(), &props);
  EXPECT_NEAR(glm::length(fan.position() - Vec3(5.f, 6.f, 0.f)), 0.f, 1e-5f);
  frames(4);
  EXPECT_NEAR(fan.eulerAngles().y, 2.f, 1e-3f);
}

}  // namespace
}  // namespace sniper
