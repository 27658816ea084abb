// The 3D view: the sky gradient of the scene's sky, every active mesh
// renderer lit by the sun and the scene's ambient light (with its own glow
// and rim of light), fog towards the draw distance, sun shadows on the
// quality levels that have them, night vision when it is on, and the
// camera's post-processing effects. It
// draws into an off-screen target at the quality level's resolution scale
// and then onto the screen, so the UI on top stays sharp; at full
// resolution with no effect to apply it draws onto the screen directly.
// Each frame is settled first (prepare: what to draw, and every resource it
// needs) and then drawn (draw: GL calls only). Never changes the world.
// GL thread only.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "frontend/DepthMask.h"
#include "frontend/GlProgram.h"
#include "frontend/MeshLibrary.h"
#include "frontend/PostEffectRunner.h"
#include "platform/render/LiveCamera.h"
#include "platform/render/Rendering.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

class AssetManifest;
class Engine;
class Log;
class World;
namespace skytable {
struct SkyLook;
}

struct SceneFrameStats {
  int drawn = 0;
  int culled = 0;
  int width = 0, height = 0;  // of the 3D target
  bool direct = false;        // drawn straight to the screen, no off-screen target
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(std::string* error);
  // Settles the next frame of `view` (or the empty-scene backdrop when there
  // is none) on a screen of the given size: its matrices, the visible meshes
  // (uploaded when first seen), the sun's shadow, the camera's
  // post-processing effects (built for the camera the first time, blended
  // and recorded) and the targets they draw into. `shown`, when given, is
  // a scope's opening, the square round the only circle of the screen the
  // UI leaves uncovered (screen pixels, origin bottom left): the 3D view is
  // drawn only in that circle and around it by what the effects may shift
  // into it. Elsewhere the screen is left as it was.
  void prepare(Engine& engine, const CameraView* view, int screenWidth, int screenHeight,
               const ScreenRect* shown = nullptr);
  // Draws what prepare() settled into the screen framebuffer, the camera's
  // recorded effects included (their command buffer names its own
  // temporaries). Reads the clock and the materials; changes nothing in
  // the world, the camera or its effects.
  void draw(Engine& engine);
  const SceneFrameStats& stats() const { return stats_; }
  MeshLibrary& meshes() { return meshes_; }

 private:
  struct Item {
    const GpuMesh* mesh;
    glm::mat4 model;
    Color color;
    float distance;
    bool castShadows;
    float emission;
    float rim;
  };
  // One frame of the 3D view as prepare() settled it.
  struct Frame {
    bool hasView = false;
    CameraView view;
    int screenWidth = 0, screenHeight = 0;
    int width = 0, height = 0;  // of the 3D target
    QualityLevel quality;
    float aspect = 1.f, farClip = 1.f;
    glm::mat4 viewMatrix{1.f}, projection{1.f}, viewProj{1.f};
    const skytable::SkyLook* sky = nullptr;
    Vec3 towardsSun{0.f, 1.f, 0.f};
    Color ambient;
    bool night = false;
    bool shadows = false;
    bool glow = false;  // a visible mesh glows or has a rim of light
    glm::mat4 shadowMatrix{0.f};
    PostProcessFrame effects;
    bool postProcessed = false;
    bool direct = false;   // straight to the screen
    bool scissor = false;  // kept to the boxes below, and the circles in them
    glm::ivec4 cameraBox{0}, screenBox{0};
    Vec2 cameraCentre{0.f}, screenCentre{0.f};
    float cameraRadius = 0.f, screenRadius = 0.f;
  };
  void settleView(const RenderSettings& settings, const AssetManifest& manifest, Log& log);
  // The look of the sky the scene names, by the manifest; a name it lacks
  // is reported once and drawn as the day sky.
  const skytable::SkyLook* skyLook(const std::string& sky, const AssetManifest& manifest, Log& log);
  void gatherVisible(World& world);
  void settleShadows();
  void recordEffects(Engine& engine);
  void settleTargets(const ScreenRect* shown);
  void ensureTarget(int w, int h);
  void ensureShadowMap();
  void drawShadows(const glm::mat4& lightViewProj);
  // Binds a mesh program, with the frame's uniforms the first time a frame.
  void useMeshProgram(GlProgram& p);
  void drawItems(const std::vector<Item>& items, bool transparent);
  void drawSky();
  void present(Engine& engine);
  // The program for one combination of switches, built when first asked
  // for; null (with the reason, the first time) if it does not build.
  GlProgram* meshProgram(bool shadows, bool night, bool glow, std::string* error);
  GlProgram* skyProgram(bool skyline, bool night, std::string* error);

  struct Variant {
    GlProgram program;
    bool tried = false, built = false;
  };
  Variant meshPrograms_[8], skyPrograms_[4];
  // This frame's mesh programs, chosen by draw(): without and with glow and
  // rim, and those whose frame uniforms are set.
  GlProgram* lit_[2] = {nullptr, nullptr};
  GlProgram* uniformsSet_[2] = {nullptr, nullptr};
  GlProgram* sky_ = nullptr;
  GlProgram depthProgram_, blitProgram_;
  DepthMask mask_;
  MeshLibrary meshes_;
  PostEffectRunner post_;
  GLuint emptyVao_ = 0;
  GLuint targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;  // depth is a texture
  int targetW_ = 0, targetH_ = 0;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  // What the shadow map holds: the light's matrix and each caster drawn.
  struct Caster {
    const GpuMesh* mesh;
    glm::mat4 model;
    bool operator==(const Caster&) const = default;
  };
  glm::mat4 shadowMatrix_{0.f};
  std::vector<Caster> shadowCasters_, casters_;
  std::vector<Item> opaque_, transparent_;
  Frame frame_;
  std::set<std::string> reportedSkies_;
  SceneFrameStats stats_;
};

}  // namespace sniper
