// Execution of post-processing command buffers.
#include "frontend/PostEffectRunner.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/render/FullscreenTriangle.h"
#include "platform/render/Materials.h"
#include "platform/render/Rendering.h"

namespace sniper {
namespace {

// The plain copy, used when a full-screen command names no shader or its shader cannot be built.
const char* kCopyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUv); }
)";

void setTexelSize(GlProgram& p, const char* name, int w, int h) {
  // A negative location means the program has no such uniform in use, and nothing is set. The
  // values are the size of one texel followed by the size in texels: 4 by 2 gives (0.25, 0.5, 4,
  // 2).
  GLint loc = p.uniform(name);
  if (loc >= 0) glUniform4f(loc, 1.f / w, 1.f / h, static_cast<float>(w), static_cast<float>(h));
}

void setFloats(GlProgram& p, const std::map<std::string, float, std::less<>>& floats) {
  for (const auto& [name, value] : floats)
    if (GLint loc = p.uniform(name.c_str()); loc >= 0) glUniform1f(loc, value);
}

// Full-screen shaders that leave their source as it is while one of their
// textures is all zero: the distortion pass shifts the picture by the
// offsets it reads, so no offsets is a plain copy.
struct PassThroughShader {
  const char* shader;
  const char* zeroTexture;
};
constexpr PassThroughShader kPassThroughShaders[] = {
    {"Hidden/Custom/Distortion", "_GlobalDistortionTex"},
};

// Whether a mesh's bounding sphere reaches into the view-projection's
// frustum (planes after Gribb and Hartmann).
bool inFrustum(const glm::mat4& viewProj, const glm::mat4& model, float meshRadius) {
  // glm stores columns, so transposing makes t[i] a row of the matrix. Adding a row to the last
  // one or subtracting it gives the six planes, with their normals pointing inwards.
  glm::mat4 t = glm::transpose(viewProj);
  Vec3 centre(model[3]);
  // The largest axis scale is used, so an unevenly scaled mesh is still enclosed by the sphere.
  float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                          glm::length(Vec3(model[2]))});
  float radius = meshRadius * scale;
  for (Vec4 p : {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]}) {
    // Dividing by the normal's length turns the value into a real distance, comparable with the
    // radius. A sphere just outside a corner of the frustum can still pass, which costs a draw but
    // loses nothing.
    float len = glm::length(Vec3(p));
    if (len > 0.f && (glm::dot(Vec3(p), centre) + p.w) / len < -radius) return false;
  }
  return true;
}

}  // namespace

// Walks the commands as run() would, without drawing, and returns true when the outcome equals one
// plain copy of the camera's picture to the screen. Anything not known to be harmless gives false,
// as does a buffer without a copy. It may upload a mesh through `meshes`, so it needs the GL
// thread.
bool PostEffectRunner::passesThrough(const CommandBuffer& commands, const glm::mat4& viewProj,
                                     MeshLibrary& meshes) {
  using Kind = RenderTargetId::Kind;
  std::set<int> zero;  // temporaries cleared to zero with nothing drawn in since
  // Must be the same starting target as in run(), or clears and draws before the first
  // SetTargetCmd would be judged against the wrong one.
  RenderTargetId current = RenderTargetId::cameraColor();
  bool copied = false;
  for (const RenderCommand& command : commands.commands()) {
    if (auto* c = std::get_if<TemporaryTextureCmd>(&command)) {
      zero.erase(c->id);  // new storage holds anything
    } else if (auto* c = std::get_if<SetTargetCmd>(&command)) {
      current = c->target;
    } else if (auto* c = std::get_if<ClearCmd>(&command)) {
      // A depth-only clear leaves the colours alone, so it does not matter here.
      if (!c->clearColor) continue;
      if (current.kind != Kind::Temporary) return false;
      const Color& k = c->color;
      if (k.r == 0.f && k.g == 0.f && k.b == 0.f && k.a == 0.f) zero.insert(current.id);
      else zero.erase(current.id);
    } else if (auto* c = std::get_if<DrawRendererCmd>(&command)) {
      // A mesh outside the view adds no pixels, so its target stays zero. This holds if `viewProj`
      // matches the view and projection later given to run().
      if (!inFrustum(viewProj, c->model, meshes.get(c->mesh).radius)) continue;
      if (current.kind != Kind::Temporary) return false;
      zero.erase(current.id);
    } else if (auto* c = std::get_if<FullscreenTriangleCmd>(&command)) {
      // A second full-screen pass, another pass number or other end points could change the
      // picture, so each rules out the shortcut.
      if (copied || c->pass != 0 || c->source.kind != Kind::CameraColor || c->destination.kind != Kind::CameraTarget)
        return false;
      if (!c->shader.empty()) {
        auto* known = std::find_if(std::begin(kPassThroughShaders), std::end(kPassThroughShaders),
                                   [&](const PassThroughShader& s) { return c->shader == s.shader; });
        // The sampler's name and the temporary's id meet through ShaderProperty::toId, the same
        // link that bindSamplers() uses.
        if (known == std::end(kPassThroughShaders) || !zero.count(ShaderProperty::toId(known->zeroTexture)))
          return false;
      }
      copied = true;
    }
  }
  return copied;
}

// Also frees temporaries that no recent buffer used, since run() keeps their storage.
PostEffectRunner::~PostEffectRunner() {
  for (auto& [id, t] : temporaries_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.texture);
  }
  if (black_) glDeleteTextures(1, &black_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool PostEffectRunner::init(std::string* error) {
  // Built first, so that a failure returns before any other object is made. run() depends on the
  // copy program, the empty vertex array and the black texture, so it needs a successful init().
  if (!copy_.build(kFullscreenTriangleVertexShader, kCopyFragment, error)) return false;
  glGenVertexArrays(1, &emptyVao_);
  const unsigned char transparent[4] = {0, 0, 0, 0};
  glGenTextures(1, &black_);
  glBindTexture(GL_TEXTURE_2D, black_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, transparent);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete. This texel stands in for any sampler that has no texture of its own.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

GlProgram* PostEffectRunner::program(Engine& engine, const std::string& shaderName, int pass,
                                     bool meshPass) {
  std::string key = shaderName + "#" + std::to_string(pass);
  // Successes and failures are both remembered, so a broken shader is compiled and logged once
  // instead of on each frame.
  if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();
  if (failed_.count(key)) return nullptr;
  const Shader* shader = Shaders::find(shaderName);
  std::string why = "not registered";
  if (shader && pass >= 0 && pass < static_cast<int>(shader->passes.size())) {
    auto p = std::make_unique<GlProgram>();
    const ShaderPass& sp = shader->passes[static_cast<std::size_t>(pass)];
    std::vector<std::pair<GLuint, const char*>> attributes;
    // Fixes the locations to the layout that MeshLibrary::get uploads. Full-screen passes read no
    // vertex attributes and skip this.
    if (meshPass) attributes = {{0, "aPosition"}, {1, "aNormal"}, {2, "aColor"}};
    if (p->build(sp.vertexSource, sp.fragmentSource, &why, attributes))
      return programs_.emplace(key, std::move(p)).first->second.get();
  } else if (shader) {
    why = "has no pass " + std::to_string(pass);
  }
  failed_.insert(key);
  engine.log().error("window: shader '" + shaderName + "' " + why + "; its pass copies the picture");
  return nullptr;
}

PostEffectRunner::Texture& PostEffectRunner::temporary(const TemporaryTextureCmd& cmd) {
  Texture& t = temporaries_[cmd.id];
  // A size of 0 becomes 1, since a texture without area could not be rendered to.
  int w = std::max(cmd.width, 1), h = std::max(cmd.height, 1);
  // Marks the id as requested by the buffer now running. target(), texture() and bindSamplers()
  // ignore storage that lacks this mark, so a picture left from an earlier run is not picked up.
  live_.insert(cmd.id);
  if (t.texture && t.width == w && t.height == h && t.format == cmd.format) return t;
  if (!t.texture) {
    glGenTextures(1, &t.texture);
    glGenFramebuffers(1, &t.fbo);
  }
  t.width = w;
  t.height = h;
  t.format = cmd.format;
  glBindTexture(GL_TEXTURE_2D, t.texture);
  GLint filter = cmd.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Float targets are half floats: they can be blended on every GLES 3.2
  // device and in WebGL 2, and offsets of a few texels need no more.
  auto allocate = [&](RenderTextureFormat f) {
    if (f == RenderTextureFormat::RGFloat)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RG16F, w, h, 0, GL_RG, GL_HALF_FLOAT, nullptr);
    else if (f == RenderTextureFormat::ARGBHalf)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This leaves the temporary's framebuffer bound, which is why run() binds its own target again
    // before it clears or draws.
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  // If the device cannot render to the format, plain 8-bit storage takes its place. t.format keeps
  // the requested format, so the next request matches and does not allocate again.
  if (!allocate(cmd.format)) allocate(RenderTextureFormat::Default);
  return t;
}

PostEffectRunner::Target PostEffectRunner::target(const RenderTargetId& id,
                                                  const PostEffectInputs& in) const {
  switch (id.kind) {
    case RenderTargetId::Kind::CameraColor:
      return {in.cameraFbo, in.cameraWidth, in.cameraHeight, in.scissor ? &in.cameraBox : nullptr};
    case RenderTargetId::Kind::CameraTarget:
      return {0, in.screenWidth, in.screenHeight, in.scissor ? &in.screenBox : nullptr, in.scissor};
    case RenderTargetId::Kind::Temporary:
      // A temporary that this buffer has not requested falls through to the screen below.
      // Temporaries have no scissor box and are drawn in full.
      if (auto it = temporaries_.find(id.id); it != temporaries_.end() && live_.count(id.id))
        return {it->second.fbo, it->second.width, it->second.height};
      break;
  }
  return {0, in.screenWidth, in.screenHeight, in.scissor ? &in.screenBox : nullptr, in.scissor};
}

void PostEffectRunner::bind(const Target& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, t.width, t.height);
  // Both branches set the state, because the previous target may have left the scissor or depth
  // test switched on.
  if (t.box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor((*t.box)[0], (*t.box)[1], (*t.box)[2], (*t.box)[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  // Full-screen passes lie at the far plane and never write depth.
  if (t.depthTested) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

GLuint PostEffectRunner::texture(const RenderTargetId& id, const PostEffectInputs& in) const {
  if (id.kind == RenderTargetId::Kind::CameraColor) return in.cameraColor;
  if (id.kind == RenderTargetId::Kind::Temporary)
    if (auto it = temporaries_.find(id.id); it != temporaries_.end() && live_.count(id.id))
      return it->second.texture;
  // Reached for a temporary that is not live and for the screen, which cannot be sampled; both
  // read as transparent black.
  return black_;
}

void PostEffectRunner::bindSamplers(GlProgram& p, const std::string& mainTex, GLuint main,
                                    const PostEffectInputs& in) {
  int unit = 0;
  for (const std::string& name : p.samplers()) {
    GLuint tex = black_;
    if (name == mainTex) {
      tex = main;
    } else if (name == "_CameraDepthTexture") {
      tex = in.cameraDepth;
    } else {
      // A sampler named like a temporary receives that temporary, which is how one pass hands its
      // result to another without an explicit binding.
      int id = ShaderProperty::toId(name);
      if (auto it = temporaries_.find(id); it != temporaries_.end() && live_.count(id)) tex = it->second.texture;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Sets the uniform on the program in use, so callers must call use() first.
    glUniform1i(p.uniform(name.c_str()), unit);
    ++unit;
  }
  // temporary() binds its texture on whichever unit is active, so unit 0 is restored for it.
  glActiveTexture(GL_TEXTURE0);
}

void PostEffectRunner::run(Engine& engine, const CommandBuffer& commands, const PostEffectInputs& in,
                           MeshLibrary& meshes) {
  live_.clear();
  // Noted but not bound yet; clears and draws call bind() themselves.
  Target current = target(RenderTargetId::cameraColor(), in);
  const float time = static_cast<float>(engine.clock().time);
  Materials& materials = engine.service<Materials>();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);

  for (const RenderCommand& command : commands.commands()) {
    if (auto* c = std::get_if<TemporaryTextureCmd>(&command)) {
      temporary(*c);
    } else if (auto* c = std::get_if<SetTargetCmd>(&command)) {
      current = target(c->target, in);
      bind(current);
    } else if (auto* c = std::get_if<ClearCmd>(&command)) {
      bind(current);
      GLbitfield bits = 0;
      if (c->clearColor) {
        glClearColor(c->color.r, c->color.g, c->color.b, c->color.a);
        bits |= GL_COLOR_BUFFER_BIT;
      }
      // Depth is cleared just for the camera's framebuffer. glClear obeys the depth mask, so
      // writing is switched on for the clear and off again afterwards.
      if (c->clearDepth && current.fbo == in.cameraFbo) {
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
      }
      if (bits) glClear(bits);
      glDepthMask(GL_FALSE);
    } else if (auto* c = std::get_if<DrawRendererCmd>(&command)) {
      const Material* material = materials.find(c->material);
      if (!material) continue;
      const Shader* shader = Shaders::find(material->shader);
      int passes = shader ? static_cast<int>(shader->passes.size()) : 0;
      const GpuMesh& mesh = meshes.get(c->mesh);
      // A negative pass number means all passes: with 3 passes, -1 runs 0, 1 and 2, while 2 runs
      // just that one. An unknown shader has no passes to run in the first case.
      for (int pass = c->pass < 0 ? 0 : c->pass; pass < (c->pass < 0 ? passes : c->pass + 1); ++pass) {
        GlProgram* p = program(engine, material->shader, pass, true);
        // A mesh pass without a program is skipped, unlike a full-screen pass, which falls back to
        // the copy so that the picture still arrives.
        if (!p) continue;
        p->use();
        glm::mat4 modelView = in.view * c->model;
        if (GLint loc = p->uniform("_ModelView"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(modelView));
        if (GLint loc = p->uniform("_Projection"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(in.projection));
        if (GLint loc = p->uniform("_Color"); loc >= 0)
          glUniform4f(loc, material->color.r, material->color.g, material->color.b, material->color.a);
        if (GLint loc = p->uniform("_Time"); loc >= 0) glUniform1f(loc, time);
        setTexelSize(*p, "_TargetTexelSize", current.width, current.height);
        setFloats(*p, material->floats);
        bindSamplers(*p, "", 0, in);
        bind(current);
        glEnable(GL_BLEND);
        // Adds to what the target holds, so overlapping meshes sum up and their order does not
        // matter. Blending is switched off again because full-screen passes must replace their
        // target.
        glBlendFunc(GL_ONE, GL_ONE);
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        glDisable(GL_BLEND);
      }
    } else if (auto* c = std::get_if<FullscreenTriangleCmd>(&command)) {
      GlProgram* p = c->shader.empty() ? nullptr : program(engine, c->shader, c->pass, false);
      if (!p) p = &copy_;
      Target dest = target(c->destination, in);
      bind(dest);
      // Later clears and mesh draws go to this destination until another command changes it.
      current = dest;
      p->use();
      Target src = target(c->source, in);
      setTexelSize(*p, "_MainTex_TexelSize", src.width, src.height);
      if (GLint loc = p->uniform("_Time"); loc >= 0) glUniform1f(loc, time);
      setFloats(*p, c->floats);
      bindSamplers(*p, "_MainTex", texture(c->source, in), in);
      // The triangle uses no vertex buffers, but a vertex array is still bound so that no mesh's
      // attributes take part.
      glBindVertexArray(emptyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }
  glBindVertexArray(0);
  // Depth writes must be on again before the next frame, or its depth clear and its meshes would
  // leave the depth buffer untouched.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  // The buffer's temporaries end with it; their storage is kept for reuse.
  live_.clear();
}

}  // namespace sniper
