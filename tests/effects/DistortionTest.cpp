// The distortion effect through the post-processing stack: the offset
// texture and its size, the emitter draws, debug view, and the emitter list.
#include <gtest/gtest.h>

#include "effects/Distortion.h"
#include "effects/DistortionEffect.h"
#include "effects/DistortionManager.h"
#include "effects/DistortionRenderer.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Rendering.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Renders one camera through the post-processing stack and checks the recorded command list
// instead of pixels. The fixture supplies the camera, its layer and a volume holding the
// Distortion settings; a test changes those settings or the emitters, calls render() and reads the
// commands back. Emitters reach the effect through the DistortionManager list, which they join and
// leave as they are activated and deactivated. Several tests read commands by index, so a command
// added to the effect or moved within it shifts what they look at.
class DistortionTest : public test::SceneFixture {
 protected:
  DistortionTest() {
    auto& cam = spawn("Camera");
    camera = &cam.add<Camera>();
    cam.add<PostProcessLayer>();
    settings = &spawn("Volume").add<PostProcessVolume>().profile.addSettings<Distortion>();
  }

  // The material is set before the effect is added, because the effect takes the renderer's
  // material when it is activated.
  GameObject& emitter(const std::string& name) {
    auto& o = spawn(name);
    o.add<MeshRenderer>("sphere", Color{}).material = "HeatDistortion";
    o.add<DistortionEffect>();
    return o;
  }
  PostProcessFrame render(int w = 1280, int h = 720) {
    return engine.service<PostProcessStack>().render(*camera, w, h);
  }
  const std::vector<Ref<DistortionEffect>>& listed() {
    return DistortionManager::Instance(engine).effects();
  }

  Camera* camera;
  Distortion* settings;
  // Ids are looked up by name, so this matches the texture only while the effect uses the same
  // property name.
  const int texId = ShaderProperty::toId("_GlobalDistortionTex");
};

// Pins the whole sequence for an empty emitter list: the texture is still created and cleared, so
// the final pass reads zero offsets and not leftover contents.
TEST_F(DistortionTest, WithoutEmittersTheOffsetTextureIsOnlyCleared) {
  PostProcessFrame frame = render();
  ASSERT_EQ(frame.effects, std::vector<std::string>{"Custom/Distortion"});
  const auto& cmds = frame.commands.commands();
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(std::get<SetTargetCmd>(cmds[0]).target, RenderTargetId::cameraColor());
  const auto& tex = std::get<TemporaryTextureCmd>(cmds[1]);
  EXPECT_EQ(tex.id, texId);
  EXPECT_EQ(tex.width, 1280);
  EXPECT_EQ(tex.height, 720);
  EXPECT_EQ(tex.depthBits, 0);
  EXPECT_EQ(tex.filter, FilterMode::Bilinear);
  EXPECT_EQ(tex.format, RenderTextureFormat::RGFloat);
  EXPECT_EQ(std::get<SetTargetCmd>(cmds[2]).target, RenderTargetId::temporary(texId));
  const auto& clear = std::get<ClearCmd>(cmds[3]);
  // The texture is made with no depth bits, so there is only colour to clear.
  EXPECT_FALSE(clear.clearDepth);
  EXPECT_TRUE(clear.clearColor);
  EXPECT_EQ(clear.color, (Color{0.f, 0.f, 0.f, 0.f}));
  const auto& pass = std::get<FullscreenTriangleCmd>(cmds[4]);
  EXPECT_EQ(pass.source, RenderTargetId::cameraColor());
  EXPECT_EQ(pass.destination, RenderTargetId::cameraTarget());
  EXPECT_EQ(pass.shader, "Hidden/Custom/Distortion");
  EXPECT_EQ(pass.pass, 0);
  EXPECT_FLOAT_EQ(pass.floats.at("_Magnitude"), 1.f);
  EXPECT_EQ(engine.service<PostProcessStack>().cameraRequirements(*camera), DepthTextureMode::Depth);
}

// Each halving drops the remainder: 1279x719 at factor 1 gives 639x359, and 1366 at factor 2 goes
// 683, then 341. Factor 4 divides by 16, so 1280x720 becomes 80x45.
TEST_F(DistortionTest, DownScaleFactorHalvesTheTextureThatManyTimes) {
  struct Case {
    int factor, w, h, expectW, expectH;
  };
  const Case cases[] = {{0, 1280, 720, 1280, 720}, {1, 1280, 720, 640, 360}, {4, 1280, 720, 80, 45},
                        {1, 1279, 719, 639, 359}, {2, 1366, 768, 341, 192}};
  for (const auto& c : cases) {
    settings->DownScaleFactor.set(c.factor);
    auto frame = render(c.w, c.h);
    auto tex = frame.commands.all<TemporaryTextureCmd>();
    ASSERT_EQ(tex.size(), 1u);
    EXPECT_EQ(tex[0]->width, c.expectW) << c.factor << " on " << c.w;
    EXPECT_EQ(tex[0]->height, c.expectH) << c.factor << " on " << c.h;
  }
}

// Lens is registered second and goes back to the end when reactivated, so Heat still comes first.
TEST_F(DistortionTest, EmittersAreDrawnIntoTheOffsetTextureInRegistrationOrder) {
  auto& heat = emitter("Heat");
  auto& lens = emitter("Lens");
  lens.get<MeshRenderer>()->material = "ScopeLens";  // read again on each activation
  lens.setActive(false);
  lens.setActive(true);
  EXPECT_FALSE(heat.get<MeshRenderer>()->enabled()) << "emitters are not drawn in the scene";

  settings->Magnitude.set(0.4f);
  auto frame = render();
  const auto& cmds = frame.commands.commands();
  // The five commands of an empty frame plus one draw per emitter, placed between the clear and
  // the final pass.
  ASSERT_EQ(cmds.size(), 7u);
  ASSERT_TRUE(std::holds_alternative<ClearCmd>(cmds[3]));
  const auto& first = std::get<DrawRendererCmd>(cmds[4]);
  const auto& second = std::get<DrawRendererCmd>(cmds[5]);
  EXPECT_EQ(first.renderer.get(), heat.get<MeshRenderer>());
  EXPECT_EQ(first.material, "HeatDistortion");
  EXPECT_EQ(first.mesh, "sphere");
  EXPECT_EQ(first.subMesh, 0);
  EXPECT_EQ(first.pass, -1);
  EXPECT_EQ(second.material, "ScopeLens");
  EXPECT_FLOAT_EQ(std::get<FullscreenTriangleCmd>(cmds[6]).floats.at("_Magnitude"), 0.4f);
}

// With no texture created, bound or cleared, three of the usual five commands drop out; one
// emitter draw brings the count back to three.
TEST_F(DistortionTest, DebugViewDrawsEmittersIntoTheCurrentTarget) {
  emitter("Heat");
  settings->DebugView.set(true);
  auto frame = render();
  const auto& cmds = frame.commands.commands();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(std::get<SetTargetCmd>(cmds[0]).target, RenderTargetId::cameraColor());
  EXPECT_TRUE(std::holds_alternative<DrawRendererCmd>(cmds[1]));
  EXPECT_TRUE(std::holds_alternative<FullscreenTriangleCmd>(cmds[2]));
}

// Reactivation appends, so switching A off and on turns the order A, B into B, A.
TEST_F(DistortionTest, EmitterListFollowsActivation) {
  auto& a = emitter("A");
  auto& b = emitter("B");
  a.setActive(false);
  a.setActive(true);
  ASSERT_EQ(listed().size(), 2u);
  EXPECT_EQ(listed()[0].get(), b.get<DistortionEffect>());
  EXPECT_EQ(listed()[1].get(), a.get<DistortionEffect>());

  // Registered twice it is listed twice, and one deregistration removes one.
  auto& manager = DistortionManager::Instance(engine);
  manager.Register(*b.get<DistortionEffect>());
  EXPECT_EQ(listed().size(), 3u);
  // The list is B, A, B here and the earliest match goes, leaving A, B; removing the last one
  // would have left B in front.
  manager.Deregister(*b.get<DistortionEffect>());
  ASSERT_EQ(listed().size(), 2u);
  EXPECT_EQ(listed()[0].get(), a.get<DistortionEffect>());

  // Switched off, or destroyed while active, it leaves the list.
  a.get<DistortionEffect>()->setEnabled(false);
  // B still has one entry left from the double registration, and destroying the object must take
  // it out.
  world().destroyNow(b);
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(render().commands.all<DrawRendererCmd>().empty());
}

// A missing renderer is handled when drawing, not when registering, so the entry stays in the list
// and yields no draw command.
TEST_F(DistortionTest, EmitterWithoutRendererIsListedButNotDrawn) {
  spawn("Bare").add<DistortionEffect>();
  EXPECT_EQ(listed().size(), 1u);
  EXPECT_TRUE(render().commands.all<DrawRendererCmd>().empty());
}

}  // namespace
}  // namespace sniper
