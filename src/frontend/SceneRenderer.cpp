// Sky, lit meshes, fog and shadows into a scaled off-screen target.
#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/ShadowView.h"
#include "frontend/SkyTable.h"
#include "platform/core/Engine.h"
#include "platform/services/AssetManifest.h"
#include "platform/services/Log.h"
#include "platform/render/FullscreenTriangle.h"
#include "platform/render/PostProcessing.h"
#include "platform/core/World.h"

namespace sniper {
namespace {

// Screen pixels drawn around the part of the screen left uncovered: a
// distortion pass reads the picture up to a few dozen texels away.
constexpr float kShownMargin = 64.f;
// Screen pixels put on the screen past the uncovered circle's edge: the
// scope mask is opaque only beyond it.
constexpr float kShownEdge = 2.f;

// Positions go to world space once and are shared by the fog, the rim light, the shadow lookup and
// the clip position. The attribute locations 0 to 2 must match the vertex arrays that drawItems
// binds.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

// Vertex alpha picks the base colour: at 0 the vertex colour is tinted by uColor, at 1 it is kept
// as it is. Points outside the shadow map count as lit. The shoulder starts at 0.6, so a channel
// of 1.0 becomes 0.6 + 0.4 * (1 - exp(-1)), about 0.85, and no channel passes 1.0 there. Fog eases
// in between uFog.x and uFog.y: with 375 and 1500 it is half strength at 937.5. Self-lit meshes
// lose fog in proportion to uGlow.x. SHADOWS, NIGHT and GLOW have to be defined before this
// compiles, which withSwitches does.
const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
uniform vec2 uGlow;  // x: self-lit share, y: rim of light
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
void main() {
  vec3 base = mix(uColor.rgb * vColor.rgb, vColor.rgb, vColor.a);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uTowardsSun), 0.0);
  float lit = 1.0;
#if SHADOWS
  if (diffuse > 0.0) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
      lit = texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
  }
#endif
  float sky = 0.75 + 0.25 * n.y;
  vec3 color = base * (uAmbient * sky + uSunColor * diffuse * lit * 0.8);
  // Soft shoulder: bright sun on light ground rolls off instead of clipping.
  vec3 over = max(color - 0.6, 0.0);
  color = min(color, vec3(0.6)) + 0.4 * (1.0 - exp(-over / 0.4));
#if GLOW
  // A rim of light where the surface turns away from the eye: a figure's
  // outline reads against any ground.
  vec3 toEye = normalize(uCameraPos - vWorld);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * uGlow.y;
  color += vec3(1.0, 0.93, 0.78) * rim * 0.7;
  color = mix(color, base * 1.3, uGlow.x);
#endif
  float dist = length(vWorld - uCameraPos);
  float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
#if GLOW
  color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f) * (1.0 - uGlow.x));
#else
  color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
#endif
#if NIGHT
  // Amplified light on a green screen; living figures glow hot in it.
  float l = dot(color, vec3(0.3, 0.59, 0.11));
  color = vec3(0.3, 1.0, 0.4) * min(1.0, l * 2.4 + 0.04);
#if GLOW
  color += vec3(0.75, 1.0, 0.75) * uGlow.y * (0.55 + edge);
#endif
#endif
  fragColor = vec4(color, uColor.a);
}
)";

// Each pixel's view ray is rebuilt from the camera's axes and the half-lens tangents in uTan.
// Below the horizon the ground colour is reached in full at dir.y = -0.25. The floor of 1e-30
// keeps log2 away from zero when the sun is at or behind a right angle to the ray. The skyline is
// placed by screen position rather than by ray, so it stays put as the camera turns.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTan;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform float uAspect;
in vec2 vUv;
out vec4 fragColor;
float hash(float n) { return fract(sin(n * 12.9898) * 43758.5453); }
void main() {
  vec2 ndc = vUv * 2.0 - 1.0;
  vec3 dir = normalize(uForward + ndc.x * uTan.x * uRight + ndc.y * uTan.y * uUp);
  // Horizon to zenith above, to the ground below: one pow for either side,
  // and one log for both sun terms (s^900 and s^12), as the shader runs on
  // every pixel the scenery leaves open.
  bool above = dir.y >= 0.0;
  float t = pow(above ? dir.y : min(-dir.y * 4.0, 1.0), above ? 0.6 : 0.7);
  vec3 color = mix(uHorizon, above ? uZenith : uGround, t);
  float ls = log2(max(dot(dir, uTowardsSun), 1e-30));
  color += uSunColor * (exp2(ls * 900.0) * 4.0 + exp2(ls * 12.0) * 0.18);
#if SKYLINE
  {
    // Far hills, then the blocks of a town, against the glow of the horizon.
    float x = ndc.x * uAspect;
    float hills = -0.18 + 0.07 * sin(x * 2.3 + 1.0) + 0.04 * sin(x * 5.1 + 2.0);
    if (ndc.y < hills) color = mix(color, vec3(0.3, 0.16, 0.24), 0.85);
    float cell = floor(x * 9.0);
    float h = -0.42 + 0.2 * hash(cell) + (hash(cell + 7.0) > 0.8 ? 0.12 : 0.0);
    float mast = abs(fract(x * 9.0) - 0.5) < 0.04 && hash(cell + 3.0) > 0.7 ? 0.1 : 0.0;
    if (ndc.y < h + mast) color = vec3(0.09, 0.05, 0.09);
  }
#endif
#if NIGHT
  color = vec3(0.3, 1.0, 0.4) * min(1.0, dot(color, vec3(0.3, 0.59, 0.11)) * 2.4 + 0.04);
#endif
  fragColor = vec4(color, 1.0);
}
)";

// Shares attribute location 0 and the uniform names uModel and uViewProj with the mesh shader, but
// reads nothing except the position.
const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Alpha is forced to 1 because the off-screen picture's own alpha holds whatever the meshes wrote
// there, transparent ones included.
const char* kBlitFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uImage;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uImage, vUv).rgb, 1.0); }
)";

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// A shader with its switches defined after the version line. A switch that
// a uniform turned on and off costs its work on every pixel under a
// software rasteriser even when off, so each combination is its own program.
std::string withSwitches(const char* source, std::initializer_list<std::pair<const char*, bool>> switches) {
  // The defines go in after the first newline because GLSL ES wants the version line first.
  // Switches that are off are still defined, as 0, so that each #if tests a known name: shadows on
  // and night off give "#define SHADOWS 1" and "#define NIGHT 0".
  std::string s = source;
  std::string defines;
  for (const auto& [name, on] : switches) defines += std::string("#define ") + name + (on ? " 1\n" : " 0\n");
  s.insert(s.find('\n') + 1, defines);
  return s;
}

// The pixels of a w x h image that `r` (in units of a sw x sh screen)
// touches, rounded outwards: x, y, width, height.
glm::ivec4 pixelBox(const ScreenRect& r, int sw, int sh, int w, int h) {
  // For a 1000 x 500 screen and a 500 x 250 image both factors are 0.5. A rectangle at (101, 51)
  // of size 99 x 49 then covers x from floor(50.5) = 50 to 100 and y from floor(25.5) = 25 to 50,
  // which gives {50, 25, 50, 25}.
  float sx = static_cast<float>(w) / static_cast<float>(std::max(sw, 1));
  float sy = static_cast<float>(h) / static_cast<float>(std::max(sh, 1));
  int x0 = std::clamp(static_cast<int>(std::floor(r.x * sx)), 0, w);
  int y0 = std::clamp(static_cast<int>(std::floor(r.y * sy)), 0, h);
  // The far edge is clamped from x0 upwards, not from 0, so a rectangle wholly off the image gives
  // a width of 0 and never a negative one, which glScissor would reject.
  int x1 = std::clamp(static_cast<int>(std::ceil((r.x + r.w) * sx)), x0, w);
  int y1 = std::clamp(static_cast<int>(std::ceil((r.y + r.h) * sy)), y0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Planes of a view-projection (Gribb and Hartmann), for sphere culling.
struct Frustum {
  // Left, right, bottom, top, near and far, with normals pointing inwards. The sums assume GL's
  // clip range of -w to w on all three axes.
  Vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // glm stores columns, so the transpose makes t[i] the i-th row, which is what the plane sums
    // need.
    glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Unit normals make the plane equation a distance in world units, so that visible() can
    // compare it directly with a radius.
    for (auto& p : planes) p /= glm::length(Vec3(p));
  }
  // A sphere is rejected only when it lies wholly behind one plane: a centre 1.5 units outside is
  // kept with radius 2 and dropped with radius 1. Near the frustum's corners a sphere that is
  // really outside can still pass, which costs a draw but loses nothing from the picture.
  bool visible(const Vec3& c, float r) const {
    for (const auto& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

}  // namespace

// Deleting GL names needs the context that made them to be current. Names still at zero are
// skipped.
SceneRenderer::~SceneRenderer() {
  if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
  if (targetColor_) glDeleteTextures(1, &targetColor_);
  if (targetDepth_) glDeleteTextures(1, &targetDepth_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Needs a current GL context and has to succeed before draw(). It stops at the first part that
// fails. The two programs built here stay in the variant caches, so draw() finds them ready.
bool SceneRenderer::init(std::string* error) {
  // The daytime programs now, so a shader that does not build is reported
  // here; the other combinations when first drawn.
  if (!meshProgram(true, false, false, error) || !skyProgram(false, false, error)) return false;
  if (!depthProgram_.build(kDepthVertex, kDepthFragment, error)) return false;
  if (!blitProgram_.build(kFullscreenTriangleVertexShader, kBlitFragment, error)) return false;
  if (!mask_.init(error)) return false;
  if (!post_.init(error)) return false;
  // The full-screen triangle is drawn without any vertex attributes, but a vertex array is bound
  // for it all the same; drawSky and present share this one.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

// The three switches form a bit index: shadows 1, night 2, glow 4, so shadows with glow is slot 5
// of 8. `tried` is set before building, so a failed combination is not compiled again each frame.
// Later calls for it return null and leave `error` untouched, which draw() relies on to log the
// failure once.
GlProgram* SceneRenderer::meshProgram(bool shadows, bool night, bool glow, std::string* error) {
  Variant& v = meshPrograms_[(shadows ? 1 : 0) | (night ? 2 : 0) | (glow ? 4 : 0)];
  if (!v.tried) {
    v.tried = true;
    v.built = v.program.build(
        kMeshVertex, withSwitches(kMeshFragment, {{"SHADOWS", shadows}, {"NIGHT", night}, {"GLOW", glow}}), error);
  }
  return v.built ? &v.program : nullptr;
}

// Cached in the same way as meshProgram, with skyline as bit 1 and night as bit 2. `error` is
// again written only on the attempt that builds.
GlProgram* SceneRenderer::skyProgram(bool skyline, bool night, std::string* error) {
  Variant& v = skyPrograms_[(skyline ? 1 : 0) | (night ? 2 : 0)];
  if (!v.tried) {
    v.tried = true;
    v.built = v.program.build(kFullscreenTriangleVertexShader,
                              withSwitches(kSkyFragment, {{"SKYLINE", skyline}, {"NIGHT", night}}), error);
  }
  return v.built ? &v.program : nullptr;
}

// Storage is allocated again only when the size changes, while the three GL names live on. Both
// textures must be given the same size, as they are attached to one framebuffer. When it does
// allocate, it leaves that framebuffer bound, so callers bind their own before drawing.
void SceneRenderer::ensureTarget(int w, int h) {
  if (w == targetW_ && h == targetH_ && targetFbo_) return;
  if (!targetFbo_) {
    glGenFramebuffers(1, &targetFbo_);
    glGenTextures(1, &targetColor_);
    glGenTextures(1, &targetDepth_);
  }
  targetW_ = w;
  targetH_ = h;
  glBindTexture(GL_TEXTURE_2D, targetColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Depth as a texture: effects read it as "_CameraDepthTexture".
  glBindTexture(GL_TEXTURE_2D, targetDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // A depth texture read without a comparison mode has to use nearest filtering in GLES 3; with
  // linear filtering it would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, targetDepth_, 0);
}

// The map has a fixed size, so it is made once and kept. drawShadows decides when its contents are
// drawn again.
void SceneRenderer::ensureShadowMap() {
  if (shadowFbo_) return;
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowview::kMapSize, shadowview::kMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // With the comparison mode below, linear filtering can blend the results of neighbouring depth
  // tests, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The mesh shader reads this through a sampler2DShadow, whose result is undefined unless the
  // comparison mode is on. LEQUAL gives 1, lit, where the point is no farther from the light than
  // the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, so colour output and reading are switched off and the depth
  // program's fragment colour goes nowhere.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

// Picks casters from the opaque list that gatherVisible left, tests them against the light's own
// frustum and renders their depth. The comparison with the last drawn list is by order as well as
// content, so a new distance order also causes a redraw.
void SceneRenderer::drawShadows(const glm::mat4& lightViewProj) {
  Frustum light(lightViewProj);
  casters_.clear();
  for (const Item& it : opaque_) {
    if (!it.castShadows) continue;
    // The bounding sphere sits at the model's origin and its radius grows by the longest axis:
    // radius 0.5 under a scale of (1, 3, 2) becomes 1.5. This holds as long as mesh radii are
    // measured from the mesh's origin.
    Vec3 c(it.model[3]);
    float scale = std::max({glm::length(Vec3(it.model[0])), glm::length(Vec3(it.model[1])),
                            glm::length(Vec3(it.model[2]))});
    if (light.visible(c, it.mesh->radius * scale)) casters_.push_back({it.mesh, it.model});
  }
  // The map is drawn again only when the light's view or a caster changed.
  if (lightViewProj == shadowMatrix_ && casters_ == shadowCasters_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowview::kMapSize, shadowview::kMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light. Together with the 0.0015 subtracted in the mesh
  // shader, it keeps lit surfaces from shadowing themselves.
  glPolygonOffset(2.f, 4.f);
  depthProgram_.use();
  glUniformMatrix4fv(depthProgram_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  GLint uModel = depthProgram_.uniform("uModel");
  for (const Caster& c : casters_) {
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(c.model));
    glBindVertexArray(c.mesh->depthVao);
    glDrawElements(GL_TRIANGLES, c.mesh->count, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Remembered only after the map has really been drawn, so the early return above always compares
  // with what the texture holds. Swapping instead of copying lets both vectors keep their storage.
  shadowMatrix_ = lightViewProj;
  std::swap(shadowCasters_, casters_);
}

// Draws the items in the order given, so the caller's sort decides blending. Transparent items are
// tested against depth but do not write it, so one cannot hide another behind it. Blending and
// depth writes are put back afterwards.
void SceneRenderer::drawItems(const std::vector<Item>& items, bool transparent) {
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  GlProgram* bound = nullptr;
  GLint uModel = -1, uNormal = -1, uColor = -1, uGlow = -1;
  for (const Item& it : items) {
    // Meshes with neither glow nor rim take the program without them.
    GlProgram* p = lit_[it.emission > 0.f || it.rim > 0.f ? 1 : 0];
    // Uniform locations belong to a program, so they are looked up again whenever the program
    // changes. Runs of items with the same program skip this.
    if (p != bound) {
      useMeshProgram(*p);
      bound = p;
      uModel = p->uniform("uModel");
      uNormal = p->uniform("uNormalMatrix");
      uColor = p->uniform("uColor");
      uGlow = p->uniform("uGlow");
    }
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale. With a
    // scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
    // stretched edge (2, -1, 0). The fragment shader restores its length.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(uColor, it.color.r, it.color.g, it.color.b, it.color.a);
    if (uGlow >= 0) glUniform2f(uGlow, it.emission, it.rim);
    glBindVertexArray(it.mesh->vao);
    glDrawArrays(GL_TRIANGLES, 0, it.mesh->count);
  }
  if (transparent) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

// Settles everything draw() will read, so it has to run first in each frame. The steps depend on
// each other: culling needs the view, shadows need the opaque list, effects need the view matrices
// and picture size, and the targets need to know whether the scene goes straight to the screen. A
// null `view` leaves empty lists and makes draw() clear to a backdrop; a null `shown` means the
// whole screen.
void SceneRenderer::prepare(Engine& engine, const CameraView* view, int screenWidth, int screenHeight,
                            const ScreenRect* shown) {
  stats_ = {};
  frame_ = Frame{};
  frame_.screenWidth = screenWidth;
  frame_.screenHeight = screenHeight;
  frame_.hasView = view != nullptr;
  opaque_.clear();
  transparent_.clear();
  if (!view) return;
  frame_.view = *view;
  settleView(engine.service<RenderSettings>(), engine.service<AssetManifest>(), engine.log());
  gatherVisible(engine.world());
  settleShadows();
  recordEffects(engine);
  settleTargets(shown);
}

void SceneRenderer::settleView(const RenderSettings& settings, const AssetManifest& manifest, Log& log) {
  Frame& f = frame_;
  const CameraView& view = f.view;
  const auto& levels = settings.qualityLevels();
  // With no quality levels registered, a built-in one is used: full resolution, 1500 units of draw
  // distance, shadows on. Otherwise the current level must be a valid index.
  f.quality = levels.empty() ? QualityLevel{"High", 1.f, 1500.f, true}
                             : levels[static_cast<std::size_t>(settings.qualityLevel())];
  float scale = std::clamp(f.quality.resolutionScale, 0.1f, 1.f);
  // A 1920 x 1080 screen at scale 0.75 gives a 1440 x 810 picture. Neither side falls below 1, so
  // the texture can always be allocated.
  f.width = std::max(1, static_cast<int>(std::lround(f.screenWidth * scale)));
  f.height = std::max(1, static_cast<int>(std::lround(f.screenHeight * scale)));
  stats_.width = f.width;
  stats_.height = f.height;
  f.aspect = static_cast<float>(f.screenWidth) / static_cast<float>(std::max(f.screenHeight, 1));
  f.farClip = std::min(view.farClip, f.quality.drawDistance);
  // Keeping the near plane within half the far distance leaves a usable depth range even when the
  // quality level pulls the far plane in.
  float nearClip = std::clamp(view.nearClip, 0.01f, f.farClip * 0.5f);

  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), view.position) * glm::mat4_cast(view.rotation);
  f.viewMatrix = glm::inverse(cameraToWorld);
  // Left-handed, with clip depth from -1 to 1 as GL expects. The Frustum planes and the shaders
  // rely on the same convention.
  f.projection =
      view.orthographic
          ? glm::orthoLH_NO(-view.orthographicSize * f.aspect, view.orthographicSize * f.aspect,
                            -view.orthographicSize, view.orthographicSize, nearClip, f.farClip)
          : glm::perspectiveLH_NO(glm::radians(std::clamp(view.fieldOfView, 0.5f, 179.f)), f.aspect,
                                  nearClip, f.farClip);
  f.viewProj = f.projection * f.viewMatrix;
  f.sky = skyLook(settings.skybox, manifest, log);
  f.towardsSun = glm::normalize(f.sky->towardsSun);
  f.ambient = settings.ambientLight;
  f.night = settings.nightVision;
}

// Never returns null. A name missing from the manifest and an asset with an unknown look both end
// at the fallback, and each sky name is reported once however many frames ask for it.
const skytable::SkyLook* SceneRenderer::skyLook(const std::string& sky, const AssetManifest& manifest, Log& log) {
  const SkyAsset* asset = manifest.sky(sky);
  if (const skytable::SkyLook* look = asset ? skytable::find(asset->look) : nullptr) return look;
  if (reportedSkies_.insert(sky).second)
    log.error("sky '" + sky + "' " + (asset ? "has the unknown look '" + asset->look + "'" : "is not in the asset manifest") +
              "; drawn as '" + std::string(skytable::fallback().name) + "'");
  return &skytable::fallback();
}

// Sorts the world's mesh renderers into the opaque and transparent lists. Disabled ones and those
// with no alpha are passed over without counting as culled. The items keep pointers into the mesh
// library, so those meshes must stay where they are until draw() has finished.
void SceneRenderer::gatherVisible(World& world) {
  const Frame& f = frame_;
  Frustum frustum(f.viewProj);
  for (MeshRenderer* r : world.findAll<MeshRenderer>()) {
    if (!r->isActiveAndEnabled() || r->color.a <= 0.f) continue;
    const MeshAsset& asset = meshes_.asset(r->mesh);
    const GpuMesh& mesh = meshes_.get(r->mesh);
    glm::mat4 model = r->object().localToWorld();
    Vec3 centre(model[3]);
    float s = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                        glm::length(Vec3(model[2]))});
    float radius = mesh.radius * s;
    float distance = glm::length(centre - f.view.position);
    // The distance test cuts more than the far plane does, since the frustum's corners reach
    // beyond that distance. With a far clip of 1500, a sphere of radius 10 at distance 1511 is
    // dropped even in a corner.
    if (distance - radius > f.farClip || !frustum.visible(centre, radius)) {
      ++stats_.culled;
      continue;
    }
    // Ground meshes only receive shadows: drawing them into the shadow map
    // would cost a full-map fill for nothing.
    const bool casts = r->castShadows && asset.castsShadows && !asset.terrain;
    const Color tinted{r->color.r * asset.tint.r, r->color.g * asset.tint.g, r->color.b * asset.tint.b,
                       r->color.a * asset.tint.a};
    Item item{&mesh, model, tinted, distance, casts, std::clamp(r->emission, 0.f, 1.f),
              std::clamp(r->rim, 0.f, 1.f)};
    (r->color.a < 0.999f ? transparent_ : opaque_).push_back(item);
    // One glowing or rimmed mesh is enough for draw() to ask for the second program; without any,
    // it is never built.
    if (item.emission > 0.f || item.rim > 0.f) frame_.glow = true;
  }
  // Nearest first, so the depth test can turn away hidden pixels before they are shaded.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const Item& a, const Item& b) { return a.distance < b.distance; });
  // Farthest first, because each transparent surface blends over what is already in the picture.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  stats_.drawn = static_cast<int>(opaque_.size() + transparent_.size());
}

// Without opaque meshes there is nothing to cast or receive through the map, and clearing the flag
// also picks the mesh program that has no lookup. The one matrix stored here serves both for
// drawing the map and for reading it.
void SceneRenderer::settleShadows() {
  Frame& f = frame_;
  f.shadows = f.quality.shadows && !opaque_.empty();
  if (!f.shadows) return;
  f.shadowMatrix = shadowview::lightViewProj(f.view.position, f.view.rotation * kForward, f.towardsSun);
  ensureShadowMap();
}

void SceneRenderer::recordEffects(Engine& engine) {
  // The camera's effects, recorded before drawing: when they would leave
  // the picture as it is (no distortion emitter in view) they are skipped,
  // and at full resolution the scene goes straight to the screen, without
  // the off-screen copy and full-screen pass.
  Frame& f = frame_;
  if (const Camera* camera = f.view.camera)
    if (auto* layer = camera->object().get<PostProcessLayer>(); layer && layer->isActiveAndEnabled())
      f.effects = engine.service<PostProcessStack>().render(*camera, f.width, f.height);
  f.postProcessed =
      f.effects.postProcessed && !PostEffectRunner::passesThrough(f.effects.commands, f.viewProj, meshes_);
  // Both sides must match the screen: a 1440 x 810 picture for a 1920 x 1080 screen still needs
  // the off-screen target and a stretched copy.
  f.direct = !f.postProcessed && f.width == f.screenWidth && f.height == f.screenHeight;
  stats_.direct = f.direct;
}

void SceneRenderer::settleTargets(const ScreenRect* shown) {
  Frame& f = frame_;
  if (!f.direct) ensureTarget(f.width, f.height);
  // Only what the UI leaves uncovered is drawn, with a margin for effects.
  ScreenRect drawn{0.f, 0.f, static_cast<float>(f.screenWidth), static_cast<float>(f.screenHeight)};
  // Grown on every side: a 800 x 800 opening at (600, 100) becomes 928 x 928 at (536, 36).
  // pixelBox cuts off what falls outside the image.
  if (shown)
    drawn = {shown->x - kShownMargin, shown->y - kShownMargin, shown->w + 2.f * kShownMargin,
             shown->h + 2.f * kShownMargin};
  f.scissor = shown != nullptr;
  f.cameraBox = pixelBox(drawn, f.screenWidth, f.screenHeight, f.width, f.height);
  f.screenBox = pixelBox(drawn, f.screenWidth, f.screenHeight, f.screenWidth, f.screenHeight);
  if (shown) {
    // The scope's circle, and the same with the margin in the camera's pixels.
    const float radius = std::min(shown->w, shown->h) * 0.5f;
    // For an opening of radius 400 and a picture 1440 wide on a 1920 screen, the scale is 0.75.
    // The camera's circle then has radius (400 + 64) * 0.75 = 348 and the screen's circle 402.
    const float scale = static_cast<float>(f.width) / static_cast<float>(std::max(f.screenWidth, 1));
    f.screenCentre = shown->centre();
    f.screenRadius = radius + kShownEdge;
    f.cameraCentre = f.screenCentre * scale;
    f.cameraRadius = (radius + kShownMargin) * scale;
  }
}

// Renders what prepare() settled. On every way out the screen's framebuffer is bound with a
// full-size viewport.
void SceneRenderer::draw(Engine& engine) {
  const Frame& f = frame_;
  if (!f.hasView) {
    // No camera (a menu scene): a plain backdrop under the UI.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.screenWidth, f.screenHeight);
    glClearColor(0.07f, 0.09f, 0.12f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  std::string why;
  lit_[0] = meshProgram(f.shadows, f.night, false, &why);
  // With nothing glowing both slots hold the same program, so drawItems can index either without a
  // check.
  lit_[1] = f.glow ? meshProgram(f.shadows, f.night, true, &why) : lit_[0];
  sky_ = skyProgram(f.sky->skyline > 0.5f, f.night, &why);
  if (!lit_[0] || !lit_[1] || !sky_) {
    // `why` is filled only on the attempt that fails, so later frames clear the screen without
    // logging again.
    if (!why.empty()) engine.log().error("window: a 3D view shader did not build (" + why + "); the view is not drawn");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.screenWidth, f.screenHeight);
    glClearColor(0.07f, 0.09f, 0.12f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Comes before the target is bound and the scissor is switched on: it sets its own framebuffer
  // and viewport, and a scissor box would clip its clear and its draws.
  if (f.shadows) drawShadows(f.shadowMatrix);

  glBindFramebuffer(GL_FRAMEBUFFER, f.direct ? 0 : targetFbo_);
  glViewport(0, 0, f.width, f.height);
  if (f.scissor) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(f.cameraBox[0], f.cameraBox[1], f.cameraBox[2], f.cameraBox[3]);
  }
  // glClear obeys the depth mask, so writing has to be on first. Colour is not cleared, since the
  // sky later fills what the opaque meshes leave open.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Outside the circle nothing passes the depth test: no pixel there is shaded.
  if (f.scissor) mask_.draw(f.width, f.height, f.cameraCentre, f.cameraRadius);

  glEnable(GL_DEPTH_TEST);
  // The sky lies at the far plane, equal to the cleared depth, so a strict less-than test would
  // reject it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // Forgets last frame's programs so that each one gets this frame's camera, light and fog on
  // first use.
  uniformsSet_[0] = uniformsSet_[1] = nullptr;
  drawItems(opaque_, false);
  // Sky after the opaque meshes, at the far plane, so only the pixels
  // nothing covers pay for its shading.
  drawSky();
  // drawSky leaves culling off.
  glEnable(GL_CULL_FACE);
  drawItems(transparent_, true);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);

  // Releases the shadow map from unit 1, so it is not still bound for sampling when it is next
  // rendered to.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  present(engine);
}

// Uniform values stay with their program, so going back to one already set this frame only needs
// use(). The slots in uniformsSet_ cover the two programs lit_ can hold.
void SceneRenderer::useMeshProgram(GlProgram& p) {
  p.use();
  // The frame's uniforms, once a frame for each program.
  for (GlProgram*& set : uniformsSet_) {
    if (set == &p) return;
    if (set) continue;
    set = &p;
    break;
  }
  const Frame& f = frame_;
  const skytable::SkyLook& sky = *f.sky;
  glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProj));
  glUniformMatrix4fv(p.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
  glUniform3f(p.uniform("uAmbient"), f.ambient.r, f.ambient.g, f.ambient.b);
  glUniform3fv(p.uniform("uTowardsSun"), 1, glm::value_ptr(f.towardsSun));
  glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(rgb(sky.sun)));
  glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(rgb(sky.fog)));
  // Fog starts at a quarter of the draw distance and hides the cut-off.
  glUniform2f(p.uniform("uFog"), f.farClip * 0.25f, f.farClip);
  glUniform3fv(p.uniform("uCameraPos"), 1, glm::value_ptr(f.view.position));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, f.shadows ? shadowMap_ : 0);
  glUniform1i(p.uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::drawSky() {
  const Frame& f = frame_;
  const CameraView& view = f.view;
  const skytable::SkyLook& sky = *f.sky;
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky_->use();
  Vec3 fwd = view.rotation * kForward, right = view.rotation * kRight, up = view.rotation * kUp;
  // A flat (orthographic) view has no directions to shade the sky by; it
  // gets the sky a 60-degree lens would see, so the gradient still shows.
  float tanY = std::tan(glm::radians(view.orthographic ? 60.f : view.fieldOfView) * 0.5f);
  glUniform3fv(sky_->uniform("uForward"), 1, glm::value_ptr(fwd));
  glUniform3fv(sky_->uniform("uRight"), 1, glm::value_ptr(right));
  glUniform3fv(sky_->uniform("uUp"), 1, glm::value_ptr(up));
  // The sideways tangent is the upright one times the aspect: 60 degrees at 16:9 gives about 0.577
  // upright and 1.026 sideways.
  glUniform2f(sky_->uniform("uTan"), tanY * f.aspect, tanY);
  glUniform3fv(sky_->uniform("uZenith"), 1, glm::value_ptr(rgb(sky.zenith)));
  glUniform3fv(sky_->uniform("uHorizon"), 1, glm::value_ptr(rgb(sky.horizon)));
  glUniform3fv(sky_->uniform("uGround"), 1, glm::value_ptr(rgb(sky.ground)));
  glUniform3fv(sky_->uniform("uTowardsSun"), 1, glm::value_ptr(f.towardsSun));
  glUniform3fv(sky_->uniform("uSunColor"), 1, glm::value_ptr(rgb(sky.sun)));
  glUniform1f(sky_->uniform("uAspect"), f.aspect);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::present(Engine& engine) {
  // Onto the screen: through the camera's effects, copied, or already there.
  const Frame& f = frame_;
  if (!f.direct && f.scissor) {
    // Only the circle is put on the screen: the screen's depth outside it
    // turns the last pass away there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.screenWidth, f.screenHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(f.screenBox[0], f.screenBox[1], f.screenBox[2], f.screenBox[3]);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.f);
    // The depth mask must be on for this clear, and the clear must come before the mask is drawn,
    // or it would wipe out the circle.
    glClear(GL_DEPTH_BUFFER_BIT);
    mask_.draw(f.screenWidth, f.screenHeight, f.screenCentre, f.screenRadius);
  }
  if (f.postProcessed) {
    // Filled by position, so the order must follow the struct's fields. The first three are all
    // GLuint, and swapping them would still compile.
    PostEffectInputs in{targetColor_, targetDepth_, targetFbo_, f.width, f.height, f.screenWidth, f.screenHeight,
                        f.viewMatrix, f.projection, f.scissor, f.cameraBox, f.screenBox};
    post_.run(engine, f.effects.commands, in, meshes_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.screenWidth, f.screenHeight);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, f.screenWidth, f.screenHeight);
  // The picture is already on the screen; only the scissor that draw() may have switched on has to
  // go, or it would clip whatever is drawn next.
  if (f.direct) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  if (f.scissor) {
    glScissor(f.screenBox[0], f.screenBox[1], f.screenBox[2], f.screenBox[3]);
    glEnable(GL_DEPTH_TEST);  // the copy lies at the far plane: it passes inside the circle
    glDepthMask(GL_FALSE);
  }
  blitProgram_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targetColor_);
  glUniform1i(blitProgram_.uniform("uImage"), 0);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace sniper
