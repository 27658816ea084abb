// The post-processing stack with custom effects: settings with overridable
// parameters, volumes that blend them per camera by priority and weight,
// effect renderers registered by menu name and injection point, and the
// command buffers they record. The stack (an Engine service) records them;
// headless they are only read by tests, the window executes them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Materials.h"
#include "platform/core/Math.h"

namespace sniper {

class Camera;
class Engine;
class MeshRenderer;

enum class InjectionPoint { BeforeTransparent, BeforeStack, AfterStack };

// What an effect needs of the camera's own render, as flags.
enum class DepthTextureMode : unsigned { None = 0, Depth = 1, DepthNormals = 2 };
inline DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool hasFlag(DepthTextureMode set, DepthTextureMode flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// --- Parameters ------------------------------------------------------------

// A setting a volume may override; blending moves the value towards the
// volume's by its weight.
class ParameterOverride {
 public:
  explicit ParameterOverride(const char* tooltip) : tooltip(tooltip) {}
  virtual ~ParameterOverride() = default;
  bool overrideState = false;
  const char* tooltip;
  virtual void copyValueFrom(const ParameterOverride& other) = 0;
  // `to` is a parameter of the same kind.
  virtual void interpolate(const ParameterOverride& to, float t) = 0;
};

class FloatParameter final : public ParameterOverride {
 public:
  FloatParameter(float value, float min, float max, const char* tooltip = "")
      : ParameterOverride(tooltip), value(value), min(min), max(max) {}
  float value;
  float min, max;
  // Overrides with the value clamped to the range.
  void set(float v);
  void copyValueFrom(const ParameterOverride& other) override;
  void interpolate(const ParameterOverride& to, float t) override;
};

class IntParameter final : public ParameterOverride {
 public:
  IntParameter(int value, int min, int max, const char* tooltip = "")
      : ParameterOverride(tooltip), value(value), min(min), max(max) {}
  int value;
  int min, max;
  void set(int v);
  void copyValueFrom(const ParameterOverride& other) override;
  // Rounded to the nearest integer.
  void interpolate(const ParameterOverride& to, float t) override;
};

class BoolParameter final : public ParameterOverride {
 public:
  explicit BoolParameter(bool value, const char* tooltip = "")
      : ParameterOverride(tooltip), value(value) {}
  bool value;
  void set(bool v);
  void copyValueFrom(const ParameterOverride& other) override;
  // Any weight above zero takes the other value.
  void interpolate(const ParameterOverride& to, float t) override;
};

// --- Settings, profiles, volumes -------------------------------------------

class PostProcessEffectSettings {
 public:
  virtual ~PostProcessEffectSettings() = default;
  // The effect runs for a camera only when this blends to true.
  BoolParameter enabled{false};
  // The effect's own parameters, in a fixed order.
  virtual std::vector<ParameterOverride*> parameters() = 0;
  // `enabled` first, then parameters().
  std::vector<ParameterOverride*> allParameters();
};

class PostProcessProfile {
 public:
  // Adds the effect's settings to the profile, switched on; none of its
  // other parameters is overridden yet. Returns the existing one if present.
  template <class S>
  S& addSettings();
  template <class S>
  S* get() const;
  const std::vector<std::unique_ptr<PostProcessEffectSettings>>& settings() const {
    return settings_;
  }

 private:
  std::vector<std::unique_ptr<PostProcessEffectSettings>> settings_;
};

// A volume applies everywhere (global) or, when local, to cameras inside
// its box (centred on the object, world axes, `size` times the object's
// scale), fading in over `blendDistance` outside it. Higher priority
// volumes blend later and so win.
class PostProcessVolume : public Component {
 public:
  bool isGlobal = true;
  float weight = 1.f;
  float priority = 0.f;
  Vec3 size{1.f};
  float blendDistance = 0.f;
  PostProcessProfile profile;
  // Weight for a camera at `cameraPosition`, 0..1.
  float weightAt(const Vec3& cameraPosition) const;
};

// --- Command buffers -------------------------------------------------------

struct RenderTargetId {
  enum class Kind { CameraColor, CameraTarget, Temporary };
  Kind kind = Kind::CameraTarget;
  int id = -1;  // property id of a temporary
  static RenderTargetId cameraColor() { return {Kind::CameraColor, -1}; }
  static RenderTargetId cameraTarget() { return {Kind::CameraTarget, -1}; }
  static RenderTargetId temporary(int propertyId) { return {Kind::Temporary, propertyId}; }
  friend bool operator==(const RenderTargetId&, const RenderTargetId&) = default;
};

enum class FilterMode { Point, Bilinear, Trilinear };
// Default: 8-bit RGBA. RGFloat: two 32-bit float channels (red, green).
enum class RenderTextureFormat { Default, RGFloat, ARGBHalf };

class PropertySheet {
 public:
  explicit PropertySheet(const Shader& shader) : shader_(&shader) {}
  const Shader& shader() const { return *shader_; }
  void setFloat(std::string_view name, float value);
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

 private:
  const Shader* shader_;
  std::map<std::string, float, std::less<>> floats_;
};

// One sheet per shader, kept across frames.
class PropertySheetFactory {
 public:
  PropertySheet& get(const Shader& shader);

 private:
  std::map<std::string, PropertySheet, std::less<>> sheets_;
};

struct TemporaryTextureCmd {
  int id;
  int width;
  int height;
  int depthBits;
  FilterMode filter;
  RenderTextureFormat format;
};
struct SetTargetCmd {
  RenderTargetId target;
};
struct ClearCmd {
  bool clearDepth;
  bool clearColor;
  Color color;
};
struct DrawRendererCmd {
  Ref<MeshRenderer> renderer;
  std::string mesh;
  glm::mat4 model;
  std::string material;
  int subMesh;
  int pass;  // -1: every pass of the material's shader
};
struct FullscreenTriangleCmd {
  RenderTargetId source;
  RenderTargetId destination;
  std::string shader;  // empty: a plain copy
  std::map<std::string, float, std::less<>> floats;
  int pass;
};
using RenderCommand =
    std::variant<TemporaryTextureCmd, SetTargetCmd, ClearCmd, DrawRendererCmd, FullscreenTriangleCmd>;

// How a recorded buffer is executed (the window does this in GLES 3; main
// thread only):
//  - the camera's scene is drawn into RenderTargetId::cameraColor(), with
//    a depth texture ("_CameraDepthTexture") when cameraRequirements() asks;
//  - commands run in order; a temporary texture allocated under a property
//    id is also bound as the global texture of that property's name, and a
//    global texture nothing allocated reads as transparent black;
//  - a renderer draw uses the mesh, model matrix and material recorded,
//    also when the renderer itself is switched off (emitters are);
//  - a full-screen triangle binds the source as "_MainTex" (and its texel
//    size as "_MainTex_TexelSize"), the sheet's floats as uniforms, draws
//    into the destination with the shader pass; no shader means a copy;
//  - temporaries are freed when the buffer ends; the last command writes
//    RenderTargetId::cameraTarget() (the screen).
class CommandBuffer {
 public:
  void getTemporaryRT(int id, int width, int height, int depthBits, FilterMode filter,
                      RenderTextureFormat format);
  void setRenderTarget(RenderTargetId target);
  void clearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
  // Records the renderer's mesh and current placement with `material`.
  void drawRenderer(const MeshRenderer& renderer, std::string material, int subMesh = 0,
                    int pass = -1);
  // The sheet's values are copied now; a null sheet records a plain copy.
  void blitFullscreenTriangle(RenderTargetId source, RenderTargetId destination,
                              const PropertySheet* sheet, int pass);

  const std::vector<RenderCommand>& commands() const { return commands_; }
  std::size_t size() const { return commands_.size(); }
  void clear() { commands_.clear(); }
  template <class T>
  std::vector<const T*> all() const {
    std::vector<const T*> out;
    for (const auto& c : commands_)
      if (const T* t = std::get_if<T>(&c)) out.push_back(t);
    return out;
  }

 private:
  std::vector<RenderCommand> commands_;
};

// --- Renderers and their registration -------------------------------------

struct PostProcessRenderContext {
  Engine& engine;
  const Camera& camera;
  RenderTargetId source;
  RenderTargetId destination;
  int width;   // camera pixel width
  int height;  // camera pixel height
  PropertySheetFactory& propertySheets;
  CommandBuffer& command;
};

// Made once per camera layer and effect, initialised once, then called once
// per frame while its effect is switched on for that camera.
class PostProcessEffectRenderer {
 public:
  virtual ~PostProcessEffectRenderer() = default;
  virtual void init() {}
  virtual DepthTextureMode cameraFlags() const { return DepthTextureMode::None; }
  virtual void render(PostProcessRenderContext& context) = 0;

  // The camera's blended settings; set by the stack before each call.
  void setSettings(const PostProcessEffectSettings& s) { settings_ = &s; }

 protected:
  const PostProcessEffectSettings& baseSettings() const { return *settings_; }

 private:
  const PostProcessEffectSettings* settings_ = nullptr;
};

template <class S>
class PostProcessEffectRendererOf : public PostProcessEffectRenderer {
 public:
  const S& settings() const { return static_cast<const S&>(baseSettings()); }
};

struct PostProcessEffectInfo {
  std::type_index settingsType;
  std::string menuName;
  InjectionPoint injectionPoint;
  std::function<std::unique_ptr<PostProcessEffectSettings>()> makeSettings;
  std::function<std::unique_ptr<PostProcessEffectRenderer>()> makeRenderer;
};

// Process-wide table of the effects compiled into the game.
class PostProcessEffects {
 public:
  static void add(PostProcessEffectInfo info);
  // Adds settings type S drawn by renderer type R.
  template <class S, class R>
  static void add(const char* menuName, InjectionPoint point) {
    add({std::type_index(typeid(S)), menuName, point, [] { return std::make_unique<S>(); },
         [] { return std::make_unique<R>(); }});
  }
  // In drawing order: by injection point, then by menu name.
  static const std::vector<PostProcessEffectInfo>& all();
  static const PostProcessEffectInfo* find(std::type_index settingsType);
  static const PostProcessEffectInfo* findByMenuName(std::string_view menuName);
};


// --- Cameras and the stack -------------------------------------------------

// Put on a camera's object to post-process what it shows; only volumes on
// layers in `volumeMask` reach it.
class PostProcessLayer : public Component {
 public:
  std::uint32_t volumeMask = 0xFFFFFFFFu;

 private:
  friend class PostProcessStack;
  struct Bundle {
    const PostProcessEffectInfo* info;
    std::unique_ptr<PostProcessEffectSettings> defaults;
    std::unique_ptr<PostProcessEffectSettings> blended;
    std::unique_ptr<PostProcessEffectRenderer> renderer;
  };
  std::vector<Bundle> bundles_;
  PropertySheetFactory sheets_;
};

struct PostProcessFrame {
  // False when the camera has no active layer: draw it straight to the screen.
  bool postProcessed = false;
  CommandBuffer commands;
  // Menu names of the effects recorded, in order.
  std::vector<std::string> effects;
};

class PostProcessStack {
 public:
  explicit PostProcessStack(Engine& engine) : engine_(engine) {}
  // What this frame's effects need of the camera's own render.
  DepthTextureMode cameraRequirements(const Camera& camera);
  // Blends the volumes for the camera and records its effects for one
  // frame at the given pixel size. The camera is not changed; its layer
  // keeps the effects it made the first time (each renderer's init) and
  // the settings blended. Called before the frame is drawn.
  PostProcessFrame render(const Camera& camera, int pixelWidth, int pixelHeight);

 private:
  // The camera's active layer, its effects made and its settings blended
  // for where the camera stands; null when it has none.
  PostProcessLayer* prepare(const Camera& camera);
  static void makeEffects(PostProcessLayer& layer);
  Engine& engine_;
};

// --- Template definitions --------------------------------------------------

template <class S>
S& PostProcessProfile::addSettings() {
  if (S* existing = get<S>()) return *existing;
  auto s = std::make_unique<S>();
  s->enabled.set(true);
  S& ref = *s;
  settings_.push_back(std::move(s));
  return ref;
}

template <class S>
S* PostProcessProfile::get() const {
  for (const auto& s : settings_)
    if (auto* t = dynamic_cast<S*>(s.get())) return t;
  return nullptr;
}

}  // namespace sniper
