// Runs a frame's post-processing commands in GLES 3: temporary textures by
// property id (also bound as the global texture of that name), render
// target switches and clears, renderer draws with their material's shader
// (additive, no depth test: effect buffers such as distortion offsets add
// up), and full-screen passes with their source as "_MainTex". The camera's
// picture and depth come from the scene renderer; the last pass writes the
// screen. Registered shaders are compiled on first use; one that fails is
// logged once and its pass copies the picture instead. GL thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "frontend/GlProgram.h"
#include "frontend/MeshLibrary.h"
#include "platform/render/PostProcessing.h"

namespace sniper {

class Engine;

struct PostEffectInputs {
  GLuint cameraColor = 0;  // texture of the camera's picture
  GLuint cameraDepth = 0;  // depth texture of the same render
  GLuint cameraFbo = 0;
  int cameraWidth = 1, cameraHeight = 1;
  int screenWidth = 1, screenHeight = 1;
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  // When set, passes onto the camera's picture or the screen are kept to
  // these pixel boxes (x, y, width, height) of each; the rest of both is
  // never shown. Passes onto the screen then also test against its depth,
  // where the scene marked what is never shown within the box.
  bool scissor = false;
  glm::ivec4 cameraBox{0}, screenBox{0};
};

class PostEffectRunner {
 public:
  PostEffectRunner() = default;
  ~PostEffectRunner();
  PostEffectRunner(const PostEffectRunner&) = delete;
  PostEffectRunner& operator=(const PostEffectRunner&) = delete;

  bool init(std::string* error);
  void run(Engine& engine, const CommandBuffer& commands, const PostEffectInputs& in,
           MeshLibrary& meshes);
  // True when running `commands` would put the camera's picture on the
  // screen unchanged: the only full-screen pass goes from the camera to the
  // screen and is a copy, or a shader that passes its source through while
  // its offset texture is all zero, and nothing visible is drawn into that
  // texture (every emitter lies outside `viewProj`'s frustum). The scene can
  // then skip the effects and draw straight to the screen.
  static bool passesThrough(const CommandBuffer& commands, const glm::mat4& viewProj,
                            MeshLibrary& meshes);

 private:
  struct Texture {
    GLuint texture = 0;
    GLuint fbo = 0;
    int width = 0, height = 0;
    RenderTextureFormat format = RenderTextureFormat::Default;
  };
  struct Target {
    GLuint fbo = 0;
    int width = 1, height = 1;
    const glm::ivec4* box = nullptr;  // scissor box, when kept to one
    bool depthTested = false;         // kept to what its depth buffer leaves open
  };
  static void bind(const Target& t);
  GlProgram* program(Engine& engine, const std::string& shader, int pass, bool meshPass);
  Texture& temporary(const TemporaryTextureCmd& cmd);
  Target target(const RenderTargetId& id, const PostEffectInputs& in) const;
  GLuint texture(const RenderTargetId& id, const PostEffectInputs& in) const;
  void bindSamplers(GlProgram& p, const std::string& mainTex, GLuint main, const PostEffectInputs& in);

  GlProgram copy_;
  GLuint emptyVao_ = 0;
  GLuint black_ = 0;
  std::map<int, Texture> temporaries_;
  std::map<std::string, std::unique_ptr<GlProgram>> programs_;
  std::set<std::string> failed_;
  std::set<int> live_;  // temporaries allocated by this buffer
};

}  // namespace sniper
