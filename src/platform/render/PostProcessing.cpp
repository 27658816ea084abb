// Parameter blending, the effect table, command recording and the per-camera
// render of the post-processing stack.
#include "platform/render/PostProcessing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"

namespace sniper {

// --- Parameters --------------------------------------------------------------

void FloatParameter::set(float v) {
  // std::clamp requires min <= max, so a parameter must be constructed with an ordered range.
  value = std::clamp(v, min, max);
  overrideState = true;
}
void FloatParameter::copyValueFrom(const ParameterOverride& other) {
  // Copies the value alone; the override flag and range stay this parameter's own. The cast is
  // unchecked, so `other` must be a FloatParameter.
  value = static_cast<const FloatParameter&>(other).value;
}
void FloatParameter::interpolate(const ParameterOverride& to, float t) {
  float target = static_cast<const FloatParameter&>(to).value;
  // Linear step clamped to this parameter's range, not the target's: from 1 to 3 at t = 0.25 gives
  // 1.5.
  value = std::clamp(value + (target - value) * t, min, max);
}

void IntParameter::set(int v) {
  value = std::clamp(v, min, max);
  overrideState = true;
}
void IntParameter::copyValueFrom(const ParameterOverride& other) {
  value = static_cast<const IntParameter&>(other).value;
}
void IntParameter::interpolate(const ParameterOverride& to, float t) {
  int target = static_cast<const IntParameter&>(to).value;
  float mixed = static_cast<float>(value) + static_cast<float>(target - value) * t;
  // From 2 to 5 at t = 0.5 the mix is 3.5, which lround takes to 4; halves round away from zero.
  value = std::clamp(static_cast<int>(std::lround(mixed)), min, max);
}

void BoolParameter::set(bool v) {
  value = v;
  overrideState = true;
}
void BoolParameter::copyValueFrom(const ParameterOverride& other) {
  value = static_cast<const BoolParameter&>(other).value;
}
void BoolParameter::interpolate(const ParameterOverride& to, float t) {
  if (t > 0.f) value = static_cast<const BoolParameter&>(to).value;
}

// prepare() pairs two of these lists by index, so every instance of a settings type must return
// the same parameters in the same order.
std::vector<ParameterOverride*> PostProcessEffectSettings::allParameters() {
  std::vector<ParameterOverride*> all{&enabled};
  auto own = parameters();
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// --- Volumes -------------------------------------------------------------------

float PostProcessVolume::weightAt(const Vec3& cameraPosition) const {
  float w = std::clamp(weight, 0.f, 1.f);
  if (isGlobal) return w;
  // The outer abs keeps the extents positive when the object is mirrored by a negative scale.
  const Vec3 half = glm::abs(size * object().lossyScale()) * 0.5f;
  // Per-axis distance beyond the box, zero on axes where the camera is within it; the length is
  // then the distance to the nearest face, edge or corner.
  const Vec3 outside = glm::max(glm::abs(cameraPosition - object().position()) - half, Vec3(0.f));
  const float d = glm::length(outside);
  if (d <= 0.f) return w;
  // Also keeps a zero blend distance out of the division below.
  if (blendDistance <= 0.f || d >= blendDistance) return 0.f;
  // With w = 0.8, blendDistance = 4 and the camera 1 unit outside, the weight is 0.8 * (1 - 1/4) =
  // 0.6.
  return w * (1.f - d / blendDistance);
}

// --- Property sheets and command buffers ----------------------------------------

void PropertySheet::setFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
}

PropertySheet& PropertySheetFactory::get(const Shader& shader) {
  auto it = sheets_.find(shader.name);
  // Sheets are keyed by shader name and keep a pointer to the shader they were first made with, so
  // that shader must outlive the factory. Floats set in one frame remain until overwritten.
  if (it == sheets_.end()) it = sheets_.emplace(shader.name, PropertySheet(shader)).first;
  return it->second;
}

void CommandBuffer::getTemporaryRT(int id, int width, int height, int depthBits, FilterMode filter,
                                   RenderTextureFormat format) {
  commands_.emplace_back(TemporaryTextureCmd{id, width, height, depthBits, filter, format});
}

void CommandBuffer::setRenderTarget(RenderTargetId target) {
  commands_.emplace_back(SetTargetCmd{target});
}

void CommandBuffer::clearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
  commands_.emplace_back(ClearCmd{clearDepth, clearColor, color});
}

void CommandBuffer::drawRenderer(const MeshRenderer& renderer, std::string material, int subMesh,
                                 int pass) {
  // Mesh name and matrix are captured now, so moving the object after recording does not move this
  // draw.
  commands_.emplace_back(DrawRendererCmd{Ref<MeshRenderer>(const_cast<MeshRenderer*>(&renderer)),
                                         renderer.mesh, renderer.object().localToWorld(),
                                         std::move(material), subMesh, pass});
}

void CommandBuffer::blitFullscreenTriangle(RenderTargetId source, RenderTargetId destination,
                                           const PropertySheet* sheet, int pass) {
  // Shader and floats start empty, which is how a plain copy is recorded when there is no sheet.
  FullscreenTriangleCmd cmd{source, destination, {}, {}, pass};
  if (sheet) {
    cmd.shader = sheet->shader().name;
    cmd.floats = sheet->floats();
  }
  commands_.emplace_back(std::move(cmd));
}

// --- Effect table --------------------------------------------------------------

namespace {
std::vector<PostProcessEffectInfo>& effectTable() {
  static std::vector<PostProcessEffectInfo> table;
  return table;
}
}  // namespace

void PostProcessEffects::add(PostProcessEffectInfo info) {
  auto& t = effectTable();
  // Registering a settings type again replaces its entry. This and the sort move entries around,
  // so pointers from find() or held in a layer's bundles do not survive an add().
  std::erase_if(t, [&](const auto& e) { return e.settingsType == info.settingsType; });
  t.push_back(std::move(info));
  std::stable_sort(t.begin(), t.end(), [](const auto& a, const auto& b) {
    // Enum declaration order is the drawing order: BeforeTransparent, BeforeStack, AfterStack.
    if (a.injectionPoint != b.injectionPoint) return a.injectionPoint < b.injectionPoint;
    return a.menuName < b.menuName;
  });
}

const std::vector<PostProcessEffectInfo>& PostProcessEffects::all() { return effectTable(); }

const PostProcessEffectInfo* PostProcessEffects::find(std::type_index settingsType) {
  for (const auto& e : effectTable())
    if (e.settingsType == settingsType) return &e;
  return nullptr;
}

const PostProcessEffectInfo* PostProcessEffects::findByMenuName(std::string_view menuName) {
  // Menu names are not forced to be unique; the first match in drawing order is returned.
  for (const auto& e : effectTable())
    if (e.menuName == menuName) return &e;
  return nullptr;
}

// --- The stack -------------------------------------------------------------------

void PostProcessStack::makeEffects(PostProcessLayer& layer) {
  // The effect table is complete before the first scene loads, so bundles
  // are made once.
  if (!layer.bundles_.empty()) return;
  for (const auto& info : PostProcessEffects::all()) {
    // Two separate settings objects: the first keeps the untouched defaults, the second is
    // overwritten by each blend.
    PostProcessLayer::Bundle b{&info, info.makeSettings(), info.makeSettings(), info.makeRenderer()};
    b.renderer->init();
    layer.bundles_.push_back(std::move(b));
  }
}

PostProcessLayer* PostProcessStack::prepare(const Camera& camera) {
  auto* layer = camera.object().get<PostProcessLayer>();
  if (!layer || !layer->isActiveAndEnabled()) return nullptr;
  makeEffects(*layer);
  // Every call starts again from the defaults. cameraRequirements() and render() both come through
  // here, and without the reset their blends would pile up.
  for (auto& b : layer->bundles_) {
    auto dst = b.blended->allParameters();
    auto def = b.defaults->allParameters();
    for (std::size_t i = 0; i < dst.size(); ++i) dst[i]->copyValueFrom(*def[i]);
  }

  std::vector<PostProcessVolume*> volumes;
  // The layer number selects one mask bit: layer 3 tests 1 << 3 = 8.
  for (auto* v : camera.world().findAll<PostProcessVolume>())
    if (v->enabled() && (layer->volumeMask & (1u << v->object().layer())) != 0) volumes.push_back(v);
  // Ascending, so the highest priority is applied last; the stable sort keeps volumes of equal
  // priority in the order they were found.
  std::stable_sort(volumes.begin(), volumes.end(),
                   [](auto* a, auto* b) { return a->priority < b->priority; });

  const Vec3 eye = camera.object().position();
  for (auto* v : volumes) {
    const float w = v->weightAt(eye);
    if (w <= 0.f) continue;
    for (const auto& s : v->profile.settings()) {
      const PostProcessEffectSettings& settings = *s;
      auto it = std::find_if(layer->bundles_.begin(), layer->bundles_.end(), [&](const auto& b) {
        // typeid on a reference to a polymorphic type yields the dynamic type, which is what the
        // effect was registered under.
        return b.info->settingsType == std::type_index(typeid(settings));
      });
      // Settings whose type has no registered effect are ignored.
      if (it == layer->bundles_.end()) continue;
      auto dst = it->blended->allParameters();
      auto src = s->allParameters();
      // Each volume moves the result left by the previous ones: from 0, a target of 4 at weight 1
      // gives 4, then a target of 10 at weight 0.5 gives 7. `enabled` is blended here too, so any
      // positive weight can switch an effect on or off.
      for (std::size_t i = 0; i < dst.size(); ++i)
        if (src[i]->overrideState) dst[i]->interpolate(*src[i], w);
    }
  }
  return layer;
}

// Combines the flags of switched-on effects only; a camera without an active layer needs nothing.
DepthTextureMode PostProcessStack::cameraRequirements(const Camera& camera) {
  DepthTextureMode flags = DepthTextureMode::None;
  if (PostProcessLayer* layer = prepare(camera))
    for (auto& b : layer->bundles_)
      if (b.blended->enabled.value) flags = flags | b.renderer->cameraFlags();
  return flags;
}

PostProcessFrame PostProcessStack::render(const Camera& camera, int pixelWidth, int pixelHeight) {
  PostProcessFrame frame;
  PostProcessLayer* layer = prepare(camera);
  if (!layer) return frame;
  frame.postProcessed = true;
  CommandBuffer& cmd = frame.commands;

  std::vector<PostProcessLayer::Bundle*> active;
  for (auto& b : layer->bundles_)
    if (b.blended->enabled.value) active.push_back(&b);
  // The caller was told the frame is post-processed, so the camera's picture still has to be
  // copied to the screen.
  if (active.empty()) {
    cmd.blitFullscreenTriangle(RenderTargetId::cameraColor(), RenderTargetId::cameraTarget(),
                               nullptr, 0);
    return frame;
  }

  // Effects chain through two ping-pong temporaries; the first reads the
  // camera's picture and the last writes the screen.
  static const int kPing[2] = {ShaderProperty::toId("_PostStackTemp0"),
                               ShaderProperty::toId("_PostStackTemp1")};
  // Each temporary is requested at most once per frame, on its first use as a destination; a
  // single effect needs neither.
  bool allocated[2] = {false, false};
  for (std::size_t i = 0; i < active.size(); ++i) {
    const bool last = i + 1 == active.size();
    // Effect i reads what effect i - 1 wrote. Three effects run camera colour to Temp0, Temp0 to
    // Temp1, Temp1 to the screen, so source and destination never coincide.
    RenderTargetId source = i == 0 ? RenderTargetId::cameraColor()
                                   : RenderTargetId::temporary(kPing[(i - 1) % 2]);
    RenderTargetId destination = RenderTargetId::cameraTarget();
    if (!last) {
      const std::size_t slot = i % 2;
      destination = RenderTargetId::temporary(kPing[slot]);
      if (!allocated[slot]) {
        cmd.getTemporaryRT(kPing[slot], pixelWidth, pixelHeight, 0, FilterMode::Bilinear,
                           RenderTextureFormat::Default);
        allocated[slot] = true;
      }
    }
    // Each effect starts with its source as the current target.
    cmd.setRenderTarget(source);
    // The context refers to this frame's command buffer and is rebuilt for each effect, so a
    // renderer must not keep it after render() returns.
    PostProcessRenderContext context{engine_,     camera,      source,         destination,
                                     pixelWidth,  pixelHeight, layer->sheets_, cmd};
    // Must come before render(), since settings() dereferences this pointer. The object belongs to
    // the bundle and is rewritten by the next prepare().
    active[i]->renderer->setSettings(*active[i]->blended);
    active[i]->renderer->render(context);
    frame.effects.push_back(active[i]->info->menuName);
  }
  return frame;
}

}  // namespace sniper
