// The content helpers that put the scene effects on objects.
#include "content/Effects.h"

#include <cmath>

#include "effects/Distortion.h"
#include "effects/DistortionEffect.h"
#include "effects/DistortionRenderer.h"
#include "effects/RotatingUI.h"
#include "effects/TextGradient.h"
#include "effects/fanrotation.h"
#include "platform/core/Engine.h"
#include "platform/render/Materials.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Rendering.h"

namespace sniper {

namespace {

constexpr const char* kHeatMaterial = "HeatDistortion";
constexpr const char* kLensMaterial = "ScopeLensDistortion";

void defineEmitterMaterials(Engine& engine) {
  auto& materials = engine.service<Materials>();
  if (materials.find(kHeatMaterial)) return;
  // Largest offsets in texels of the offset texture. Heat wavers; the
  // scope's glass bends the picture at its rim and holds still, so the
  // view through it does not ripple (18 texels is the bulge the lens had
  // on average when it wavered like heat).
  auto& heat = materials.define(kHeatMaterial, DistortionRenderer::kEmitterShaderName).floats;
  heat["_Strength"] = 14.f;
  heat["_Shimmer"] = 1.f;
  auto& lens = materials.define(kLensMaterial, DistortionRenderer::kEmitterShaderName).floats;
  lens["_Strength"] = 18.f;
  lens["_Shimmer"] = 0.f;
}

constexpr float kLensDistance = 0.3f;  // in front of the eye, past the near clip

// Shows the lens while the scope overlay is up and keeps its rim on the
// edge of the round view as the field of view zooms.
class ScopeLens : public ScriptOf<ScopeLens> {
 public:
  static constexpr std::string_view kClass = "ScopeLens";
  ObjRef lens;
  ObjRef overlay;
  bool followOverlay = false;
  void onStart() override { sync(); }
  void onFrame() override { sync(); }

 private:
  void sync() {
    GameObject* l = lens.get();
    if (!l) return;
    const bool show = !followOverlay || (overlay && overlay->activeInHierarchy());
    if (l->activeSelf() != show) l->setActive(show);
    if (const Camera* cam = object().get<Camera>()) {
      // The sphere mesh is one unit across.
      const float radius = 0.95f * std::tan(glm::radians(cam->fieldOfView) * 0.5f) * kLensDistance;
      l->setLocalScale({2.f * radius, 2.f * radius, 0.1f * radius});
    }
  }
};

GameObject& emitter(GameObject& parent, const char* name, const char* mesh, const char* material) {
  auto& o = parent.world().create(name, &parent);
  auto& r = o.add<MeshRenderer>(mesh, Color{});
  r.material = material;
  r.castShadows = false;
  o.add<DistortionEffect>();
  return o;
}

}  // namespace

TextGradient& addTitleGradient(GameObject& text) {
  auto& g = text.add<TextGradient>();
  g.GradientType = TextGradient::Type::Vertical;
  g.StartColor = {255, 226, 110, 255};
  g.EndColor = {204, 112, 14, 255};
  return g;
}

RotatingUI& addMenuRotator(GameObject& decoration, float degreesPerFrame) {
  auto& r = decoration.add<RotatingUI>();
  r.rotationSpeed = degreesPerFrame;
  return r;
}

fanrotation& addFanRotation(GameObject& fan) { return fan.add<fanrotation>(); }

GameObject& addPoleFan(GameObject& pole) {
  World& w = pole.world();
  auto& fan = w.create("Fan", pole.parent());
  // The cylinder mesh spans -1..1 in its own Y: the top is one scaled unit up.
  fan.setPosition(pole.position() + pole.up() * pole.localScale().y);
  fan.setRotation(pole.rotation());
  constexpr Color kMetal{0.55f, 0.56f, 0.58f, 1.f};
  auto& hub = w.create("Hub", &fan);
  hub.add<MeshRenderer>("cylinder", kMetal).castShadows = false;
  hub.setLocalScale({0.3f, 0.08f, 0.3f});
  for (int i = 0; i < 3; ++i) {
    auto& arm = w.create("Blade", &fan);
    arm.setLocalEulerAngles({0.f, 120.f * static_cast<float>(i), 0.f});
    auto& vane = w.create("Vane", &arm);
    vane.add<MeshRenderer>("cube", kMetal);
    vane.setLocalPosition({0.f, 0.f, 0.7f});
    vane.setLocalEulerAngles({0.f, 0.f, 20.f});  // pitched like a fan blade
    vane.setLocalScale({0.22f, 0.03f, 1.1f});
  }
  addFanRotation(fan);
  return fan;
}

PostProcessLayer& addDistortionCamera(World& world, GameObject& camera) {
  defineEmitterMaterials(world.engine());
  bool haveVolume = false;
  for (auto* v : world.findAll<PostProcessVolume>())
    if (v->profile.get<Distortion>()) haveVolume = true;
  if (!haveVolume) {
    auto& volume = world.create("DistortionVolume").add<PostProcessVolume>();
    // Half-size offsets: emitters are soft, and phones are short of fill rate.
    volume.profile.addSettings<Distortion>().DownScaleFactor.set(1);
  }
  auto* layer = camera.get<PostProcessLayer>();
  return layer ? *layer : camera.add<PostProcessLayer>();
}

GameObject& addScopeDistortion(World& world, GameObject& camera, GameObject* scopeOverlay) {
  addDistortionCamera(world, camera);
  // A flattened sphere across the view: its rim, where the emitter shader
  // is strongest, lies along the edge of the scope's picture.
  auto& lens = emitter(camera, "ScopeLens", "sphere", kLensMaterial);
  lens.setLocalPosition({0.f, 0.f, kLensDistance});
  auto& script = camera.add<ScopeLens>();
  script.lens = lens;
  script.overlay = scopeOverlay;
  script.followOverlay = scopeOverlay != nullptr;
  return lens;
}

GameObject& addHeatTrail(GameObject& bullet) {
  defineEmitterMaterials(bullet.engine());
  // A capsule lies along its Y axis; turned onto Z it trails behind.
  auto& trail = emitter(bullet, "HeatTrail", "capsule", kHeatMaterial);
  trail.setLocalPosition({0.f, 0.f, -0.6f});
  trail.setLocalEulerAngles({90.f, 0.f, 0.f});
  trail.setLocalScale({0.08f, 0.6f, 0.08f});
  return trail;
}

}  // namespace sniper
