// The 3D view: the sky gradient of the scene's sky, every active mesh
// renderer lit by the sun and the scene's ambient light (with its own glow
// and rim of light), fog towards the draw distance, sun shadows on the
// quality levels that have them, night vision when it is on, and the
// camera's post-processing effects. It
// draws into an off-screen target at the quality level's resolution scale
// and then onto the screen, so the UI on top stays sharp; at full
// resolution with no effect to apply it draws onto the screen directly. Reads the world,
// never changes it. GL thread only.
#pragma once

#include <string>
#include <vector>

#include "frontend/GlProgram.h"
#include "frontend/MeshLibrary.h"
#include "frontend/PostEffectRunner.h"
#include "platform/render/LiveCamera.h"
#include "platform/render/Rendering.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

class Engine;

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
  // Draws `view` (or the empty-scene backdrop when there is none) into the
  // bound screen framebuffer of the given size.
  // A camera with a post-processing layer goes through its effects on the
  // way to the screen. `shown`, when given, is the only part of the screen
  // the UI leaves uncovered (a scope's opening; screen pixels, origin
  // bottom left): the 3D view is drawn only there and around it by what
  // the effects may shift into it. Elsewhere the screen is left as it was.
  void draw(Engine& engine, const CameraView* view, int screenWidth, int screenHeight,
            const ScreenRect* shown = nullptr);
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
  void ensureTarget(int w, int h);
  void ensureShadowMap();
  void drawShadows(const glm::mat4& lightViewProj);
  void drawItems(const std::vector<Item>& items, bool transparent);

  GlProgram meshProgram_, skyProgram_, depthProgram_, blitProgram_;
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
  SceneFrameStats stats_;
};

}  // namespace sniper
