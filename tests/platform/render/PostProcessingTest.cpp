// The post-processing stack: volume blending (priority, weight, local
// volumes, masks), effect chaining through temporaries, cameras without a
// layer, and the effect table.
#include "platform/render/PostProcessing.h"

#include <gtest/gtest.h>

#include "effects/Distortion.h"
#include "platform/render/Rendering.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// One effect with a float, an int and a bool, so a single render shows how each kind blends.
// parameters() hands out pointers to the object's own members, so they are good only while that
// object lives.
class TintSettings : public PostProcessEffectSettings {
 public:
  FloatParameter amount{0.f, 0.f, 10.f};
  IntParameter steps{0, 0, 8};
  BoolParameter invert{false};
  std::vector<ParameterOverride*> parameters() override { return {&amount, &steps, &invert}; }
};

// Shared by every test in the process and never reset, so a test has to compare against a value
// taken beforehand.
int tintInits = 0;

// Records its blended settings on its sheet, so tests can read them back.
class TintRenderer : public PostProcessEffectRendererOf<TintSettings> {
 public:
  void init() override { ++tintInits; }
  void render(PostProcessRenderContext& ctx) override {
    // The result of find() is dereferenced unchecked, which relies on the fixture's constructor
    // having added this shader first.
    PropertySheet& sheet = ctx.propertySheets.get(*Shaders::find("Test/Tint"));
    sheet.setFloat("amount", settings().amount.value);
    sheet.setFloat("steps", static_cast<float>(settings().steps.value));
    sheet.setFloat("invert", settings().invert.value ? 1.f : 0.f);
    // Passing the sheet with the blit is what puts the blended values into the recorded command,
    // where tint() finds them.
    ctx.command.blitFullscreenTriangle(ctx.source, ctx.destination, &sheet, 0);
  }
};

// Gives each test a camera with a post-process layer, and registers the tint shader and effect
// before anything renders. Tests add volumes, then call render() for the recorded commands or
// tint() for just the blended values.
class PostProcessingTest : public test::SceneFixture {
 protected:
  PostProcessingTest() {
    Shaders::add(Shader{"Test/Tint", {}});
    PostProcessEffects::add<TintSettings, TintRenderer>("Test/Tint", InjectionPoint::AfterStack);
    auto& cam = spawn("Camera");
    camera = &cam.add<Camera>();
    layer = &cam.add<PostProcessLayer>();
  }
  PostProcessVolume& volume(float priority, float weight) {
    auto& v = spawn("Volume").add<PostProcessVolume>();
    v.priority = priority;
    v.weight = weight;
    return v;
  }
  PostProcessFrame render() { return engine.service<PostProcessStack>().render(*camera, 640, 480); }
  // The tint's blended values, or nothing when it did not run.
  std::map<std::string, float, std::less<>> tint() {
    // The frame is held in a local because the passes are pointers into its commands; the floats
    // are copied out before it goes.
    const PostProcessFrame frame = render();
    for (const auto* pass : frame.commands.all<FullscreenTriangleCmd>())
      if (pass->shader == "Test/Tint") return pass->floats;
    return {};
  }

  Camera* camera;
  PostProcessLayer* layer;
};

TEST_F(PostProcessingTest, VolumesBlendOverriddenParametersByPriorityAndWeight) {
  // Made first, blended last: higher priority.
  auto& high = volume(5.f, 0.5f).profile.addSettings<TintSettings>();
  high.amount.set(8.f);
  high.steps.set(5);
  high.invert.set(true);
  auto& low = volume(0.f, 1.f).profile.addSettings<TintSettings>();
  low.amount.set(4.f);
  low.steps.set(2);

  auto values = tint();
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values["amount"], 6.f);  // 4, then halfway to 8
  EXPECT_FLOAT_EQ(values["steps"], 4.f);   // 3.5 rounds to 4
  EXPECT_FLOAT_EQ(values["invert"], 1.f);

  // Only `amount` and `invert` still come from the upper volume, so `steps` stays at the 2 set by
  // the lower one at full weight.
  high.steps.overrideState = false;
  EXPECT_FLOAT_EQ(tint()["steps"], 2.f) << "a parameter not overridden keeps the value below";

  // Volumes that do not reach the camera change nothing.
  auto& other = volume(9.f, 1.f);
  // At the highest priority and full weight this volume would pull the result to 10, so a reading
  // of 6 proves it was left out. Each case below undoes the previous one, leaving a single reason
  // for the exclusion.
  other.profile.addSettings<TintSettings>().amount.set(10.f);
  other.setEnabled(false);
  EXPECT_FLOAT_EQ(tint()["amount"], 6.f) << "switched-off volume";
  other.setEnabled(true);
  other.object().setLayer(3);
  // Clears bit 3 alone, so the two volumes on other layers keep contributing.
  layer->volumeMask = ~(1u << 3);
  EXPECT_FLOAT_EQ(tint()["amount"], 6.f) << "volume on a masked layer";
  other.object().setLayer(0);
  other.weight = 0.f;
  EXPECT_FLOAT_EQ(tint()["amount"], 6.f) << "weight 0";
}

TEST_F(PostProcessingTest, LocalVolumeReachesCamerasInsideItOrWithinBlendDistance) {
  auto& v = volume(0.f, 1.f);
  v.isGlobal = false;
  v.size = {2.f, 2.f, 2.f};
  v.blendDistance = 4.f;
  v.object().setPosition({10.f, 0.f, 0.f});
  v.profile.addSettings<TintSettings>().amount.set(8.f);

  struct Case {
    float x;
    float expected;  // < 0: the effect does not run
  };
  // The box spans x from 9 to 11. At 10.5 the camera is inside and gets the full 8. At 13 it is 2
  // from the face, half the blend distance of 4, so it gets half of 8. At 20 it is 9 away, out of
  // reach.
  for (auto c : {Case{10.5f, 8.f}, Case{13.f, 4.f}, Case{20.f, -1.f}}) {
    camera->object().setPosition({c.x, 0.f, 0.f});
    auto values = tint();
    if (c.expected < 0.f)
      EXPECT_TRUE(values.empty()) << c.x;
    else
      EXPECT_FLOAT_EQ(values["amount"], c.expected) << c.x;
  }
}

TEST_F(PostProcessingTest, EffectsChainThroughATemporaryInInjectionOrder) {
  auto& profile = volume(0.f, 1.f).profile;
  // Tint is added first yet must run last: the order comes from the injection points, not from the
  // order in the profile.
  profile.addSettings<TintSettings>();
  profile.addSettings<Distortion>();
  auto frame = render();
  EXPECT_EQ(frame.effects, (std::vector<std::string>{"Custom/Distortion", "Test/Tint"}));

  const int temp = ShaderProperty::toId("_PostStackTemp0");
  auto passes = frame.commands.all<FullscreenTriangleCmd>();
  ASSERT_EQ(passes.size(), 2u);
  // The first pass reads the camera's colour and writes the temporary; the second reads that
  // temporary and writes the final target.
  EXPECT_EQ(passes[0]->source, RenderTargetId::cameraColor());
  EXPECT_EQ(passes[0]->destination, RenderTargetId::temporary(temp));
  EXPECT_EQ(passes[1]->source, RenderTargetId::temporary(temp));
  EXPECT_EQ(passes[1]->destination, RenderTargetId::cameraTarget());
  auto textures = frame.commands.all<TemporaryTextureCmd>();
  ASSERT_EQ(textures.size(), 2u);  // the chain's, then the offset texture
  EXPECT_EQ(textures[0]->id, temp);
  EXPECT_EQ(textures[0]->width, 640);
  EXPECT_EQ(textures[0]->format, RenderTextureFormat::Default);
}

TEST_F(PostProcessingTest, CamerasWithoutEffectsPassThePictureStraightOn) {
  auto frame = render();
  EXPECT_TRUE(frame.postProcessed);
  EXPECT_TRUE(frame.effects.empty());
  ASSERT_EQ(frame.commands.size(), 1u);
  const auto& copy = std::get<FullscreenTriangleCmd>(frame.commands.commands()[0]);
  // An empty shader name marks a plain copy, still needed here to get the picture to the camera
  // target.
  EXPECT_TRUE(copy.shader.empty());
  EXPECT_EQ(copy.destination, RenderTargetId::cameraTarget());
  EXPECT_EQ(engine.service<PostProcessStack>().cameraRequirements(*camera), DepthTextureMode::None);

  // Unlike an enabled layer with no effects, a disabled one records nothing at all, not even the
  // copy.
  layer->setEnabled(false);
  frame = render();
  EXPECT_FALSE(frame.postProcessed);
  EXPECT_EQ(frame.commands.size(), 0u);
}

TEST_F(PostProcessingTest, RenderersAreMadeAndInitialisedOncePerLayer) {
  volume(0.f, 1.f).profile.addSettings<TintSettings>();
  // Only the growth from here counts, since earlier tests may already have raised the counter.
  const int before = tintInits;
  render();
  render();
  render();
  EXPECT_EQ(tintInits, before + 1);
}

TEST_F(PostProcessingTest, EffectTableKnowsTheDistortionEffect) {
  const auto* info = PostProcessEffects::findByMenuName("Custom/Distortion");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->injectionPoint, InjectionPoint::BeforeStack);
  EXPECT_EQ(info->settingsType, std::type_index(typeid(Distortion)));
  const auto& all = PostProcessEffects::all();
  // Effects sharing an injection point may stand in either order; the check only rejects a later
  // point placed before an earlier one.
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a.injectionPoint < b.injectionPoint;
  }));
}

}  // namespace
}  // namespace sniper
