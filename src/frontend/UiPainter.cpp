// Batched 2D drawing: one vertex buffer per frame, a plain colour shader for
// solid shapes, one for distance-field glyphs and one whose per-vertex mode
// picks a disc, a ring or the scope mask.
#include "frontend/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace sniper {
namespace {

// Turns shapes and text into coloured quads, queues them on the CPU and draws them in one pass. A
// frame runs begin(), any number of drawing calls, then end(); later calls cover earlier ones
// because there is no depth test. Every shape ends up in quad(), which appends six vertices and
// extends or opens a run, and end() uploads the vertices and walks the runs in the same order,
// switching between the two shaders. init() must have succeeded first, with the GL context
// current.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs: the distance field's edge, smoothed over a pixel.
const char* kGlyphFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float dt = texture(uFont, vUv).r;
  float wt = max(fwidth(dt), 1e-4) * 0.7;
  fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - wt, 0.5 + wt, dt));
}
)";

// Round shapes cut out of the unit disc their texture coordinates span:
// the per-vertex mode picks a disc, a ring or the scope mask. Kept apart
// from the glyphs: a software rasteriser shades every branch of a shader,
// so neither pays for the other's work.
const char* kShapeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vMode;
out vec4 fragColor;
void main() {
  int mode = int(vMode.x + 0.5);
  // Derivatives are taken outside the branches, where they are defined.
  float d = length(vUv);
  float w = max(fwidth(d), 1e-4);
  float inside = 1.0 - smoothstep(1.0 - w, 1.0, d);
  float a = inside;
  if (mode == 3) a = inside * smoothstep(vMode.y - w, vMode.y, d);
  else if (mode == 4) a = max(1.0 - inside, smoothstep(0.72, 1.0, d) * 0.65);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Solid quads, most of the UI's pixels (panels, the scope's black), take a
// shader that only passes the colour on.
const char* kSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Position 2, texture coordinate 2, colour 4, mode and parameter 2. It must agree with the vertex
// shader's inputs, the sizes in init() and the data written in quad().
constexpr int kFloatsPerVertex = 10;

}  // namespace

// Needs the GL context current. The zero tests cover a painter whose init() never got as far as
// creating the objects.
UiPainter::~UiPainter() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiPainter::init(const std::vector<std::string>& fontFiles, std::string* error,
                     std::string* fontError) {
  if (!glyph_.build(kVertex, kGlyphFragment, error)) return false;
  if (!shape_.build(kVertex, kShapeFragment, error)) return false;
  if (!solid_.build(kVertex, kSolidFragment, error)) return false;
  font_.load(fontFiles, fontError);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {2, 2, 4, 2};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[i]);
  }
  glBindVertexArray(0);
  return true;
}

void UiPainter::begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  runCount_ = 0;
  current_ = nullptr;
}

void UiPainter::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     Color c, Mode mode, float param) {
  quad(x0, y0, x1, y1, u0, v0, u1, v1, GlyphColors{c, c, c, c}, mode, param);
}

void UiPainter::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     const GlyphColors& k, Mode mode, float param) {
  startRun(mode, k[0].a >= 1.f && k[1].a >= 1.f && k[2].a >= 1.f && k[3].a >= 1.f,
           {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  vertex(x0, y0, u0, v0, k[0], mode, param);
  vertex(x1, y0, u1, v0, k[3], mode, param);
  vertex(x1, y1, u1, v1, k[2], mode, param);
  vertex(x0, y0, u0, v0, k[0], mode, param);
  vertex(x1, y1, u1, v1, k[2], mode, param);
  vertex(x0, y1, u0, v1, k[1], mode, param);
}

void UiPainter::vertex(float x, float y, float u, float v, const Color& c, Mode mode, float param) {
  float data[kFloatsPerVertex] = {x, y, u, v, c.r, c.g, c.b, c.a, static_cast<float>(mode), param};
  current_->vertices.insert(current_->vertices.end(), data, data + kFloatsPerVertex);
}

void UiPainter::startRun(Mode mode, bool opaque, Box box) {
  // Only solid shapes go unblended: the others fade out at their edges.
  const Shader shader = mode == kSolid ? Shader::Solid : mode == kGlyph ? Shader::Glyph : Shader::Shape;
  opaque = opaque && shader == Shader::Solid;
  // Shapes whose boxes only touch share no pixel: a pixel centre on a
  // shape's right or bottom edge is not the shape's.
  auto overlaps = [&](const Box& b) { return box.x0 < b.x1 && b.x0 < box.x1 && box.y0 < b.y1 && b.y0 < box.y1; };
  // Back through the runs to the latest one of this kind, as long as the
  // shape overlaps none of the runs drawn after it.
  for (std::size_t i = runCount_; i-- > 0;) {
    Run& run = runs_[i];
    if (run.shader == shader && run.opaque == opaque) {
      run.box = {std::min(run.box.x0, box.x0), std::min(run.box.y0, box.y0), std::max(run.box.x1, box.x1),
                 std::max(run.box.y1, box.y1)};
      current_ = &run;
      return;
    }
    if (overlaps(run.box)) break;
  }
  if (runCount_ == runs_.size()) runs_.emplace_back();
  Run& run = runs_[runCount_++];
  run.shader = shader;
  run.opaque = opaque;
  run.box = box;
  run.vertices.clear();
  current_ = &run;
}

void UiPainter::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  if (col.a <= 0.f) return;
  startRun(kSolid, col.a >= 1.f,
           {std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
            std::max({a.y, b.y, c.y})});
  for (Vec2 p : {a, b, c}) vertex(p.x, p.y, 0.f, 0.f, col, kSolid, 0.f);
}

void UiPainter::gradient(const ScreenRect& r, Color bottom, Color top) {
  if ((bottom.a <= 0.f && top.a <= 0.f) || r.w <= 0.f || r.h <= 0.f) return;
  quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 0, 0, GlyphColors{bottom, top, top, bottom}, kSolid);
}

void UiPainter::quarter(Vec2 p, float radius, int sx, int sy, Color c, float thickness) {
  if (c.a <= 0.f || radius <= 0.f) return;
  // The quad spans the quarter's square; its texture coordinates the same
  // quarter of the unit disc the disc and ring modes cut out.
  const float x1 = p.x + static_cast<float>(sx) * radius, y1 = p.y + static_cast<float>(sy) * radius;
  const float u1 = static_cast<float>(sx), v1 = static_cast<float>(sy);
  const bool ringPart = thickness > 0.f;
  quad(std::min(p.x, x1), std::min(p.y, y1), std::max(p.x, x1), std::max(p.y, y1), std::min(0.f, u1),
       std::min(0.f, v1), std::max(0.f, u1), std::max(0.f, v1), c, ringPart ? kRing : kDisc,
       ringPart ? std::clamp(1.f - thickness / radius, 0.f, 1.f) : 0.f);
}

bool UiPainter::sprite(std::string_view name, const ScreenRect& r, Color tint, float fill) {
  spriteart::Drawing d = spriteart::find(name);
  if (!d) return false;
  d(spriteart::Brush{*this, r, tint, fill});
  return true;
}

void UiPainter::rect(const ScreenRect& r, Color c) {
  if (c.a <= 0.f || r.w <= 0.f || r.h <= 0.f) return;
  quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 0, 0, c, kSolid);
}

void UiPainter::rect(const ScreenRect& r, const GlyphColors& k) {
  // No alpha test here, unlike the single-colour version, because the four corners may differ in
  // alpha.
  if (r.w <= 0.f || r.h <= 0.f) return;
  quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 0, 0, k, kSolid);
}

// The side bars are shortened by the thickness at both ends so that a translucent colour is not
// blended twice in the corners. A 100 by 50 box with thickness 2 gets sides 46 high.
void UiPainter::outline(const ScreenRect& r, float t, Color c) {
  rect({r.x, r.y, r.w, t}, c);
  rect({r.x, r.y + r.h - t, r.w, t}, c);
  rect({r.x, r.y + t, t, r.h - 2 * t}, c);
  rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void UiPainter::disc(Vec2 p, float radius, Color c) {
  if (c.a <= 0.f) return;
  quad(p.x - radius, p.y - radius, p.x + radius, p.y + radius, -1, -1, 1, 1, c, kDisc);
}

void UiPainter::ring(Vec2 p, float radius, float thickness, Color c) {
  if (c.a <= 0.f || radius <= 0.f) return;
  // The parameter is the inner edge as a fraction of the radius: radius 100 and thickness 5 give
  // 0.95. A thickness above the radius clamps to 0 and fills the disc.
  quad(p.x - radius, p.y - radius, p.x + radius, p.y + radius, -1, -1, 1, 1, c, kRing,
       std::clamp(1.f - thickness / radius, 0.f, 1.f));
}

void UiPainter::scopeMask(const ScreenRect& r, Vec2 p, float radius) {
  const Color black{0.f, 0.f, 0.f, 1.f};
  // Outside the circle's square the mask is plain black.
  float sx0 = p.x - radius, sx1 = p.x + radius, sy0 = p.y - radius, sy1 = p.y + radius;
  rect({r.x, r.y, std::max(0.f, std::min(sx0, r.x + r.w) - r.x), r.h}, black);
  float right = std::max(sx1, r.x);
  rect({right, r.y, std::max(0.f, r.x + r.w - right), r.h}, black);
  float mx0 = std::max(sx0, r.x), mx1 = std::min(sx1, r.x + r.w);
  if (mx1 > mx0) {
    rect({mx0, r.y, mx1 - mx0, std::max(0.f, std::min(sy0, r.y + r.h) - r.y)}, black);
    float top = std::max(sy1, r.y);
    rect({mx0, top, mx1 - mx0, std::max(0.f, r.y + r.h - top)}, black);
  }
  // Inside the square only a ring needs the mask's shading: within 0.72 of
  // the radius the mask is clear, so a polygon inside that circle is left
  // undrawn; past the radius it is plain black, so a polygon round the
  // circle bounds the ring and the square's corners beyond it are solid.
  // The ring's texture coordinates are its offsets from the centre in
  // radii, as a quad over the whole square would give them.
  constexpr int kSides = 64;  // a multiple of 4: an edge lies along each side of the square
  constexpr float kStep = 6.2831853f / kSides;
  const float outer = radius / std::cos(kStep * 0.5f), inner = radius * 0.72f;
  auto at = [&](int k, float dist) {
    const float angle = kStep * (static_cast<float>(k) + 0.5f);
    return Vec2(p.x + dist * std::cos(angle), p.y + dist * std::sin(angle));
  };
  auto corner = [&](int k) {  // the square's corner of the quadrant vertex k lies in
    const float angle = kStep * (static_cast<float>(k) + 0.5f);
    return Vec2(std::cos(angle) > 0.f ? sx1 : sx0, std::sin(angle) > 0.f ? sy1 : sy0);
  };
  // Between each edge of the outer polygon and the square, unless the edge
  // lies along the square's side; then the ring, in one run.
  for (int k = 0; k < kSides; ++k)
    if (k % (kSides / 4) != kSides / 4 - 1) triangle(at(k, outer), at((k + 1) % kSides, outer), corner(k), black);
  startRun(kScope, true, {p.x - outer, p.y - outer, p.x + outer, p.y + outer});
  for (int k = 0; k < kSides; ++k) {
    const Vec2 a = at(k, outer), b = at((k + 1) % kSides, outer);
    const Vec2 c = at((k + 1) % kSides, inner), d = at(k, inner);
    for (Vec2 v : {a, b, c, a, c, d})
      vertex(v.x, v.y, (v.x - p.x) / radius, (v.y - p.y) / radius, black, kScope, 0.f);
  }
}

// Greedy wrapping: a word joins the line while the measured result still fits. A single word wider
// than the box keeps a line to itself and is not split. Empty lines are kept, so "a" followed by a
// line break gives two rows, the second empty. Rows are appended to out.
void UiPainter::lines(std::string_view utf8, float width, float px,
                      std::vector<std::string>& out) const {
  std::size_t start = 0;
  while (start <= utf8.size()) {
    std::size_t nl = utf8.find('\n', start);
    std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    std::size_t i = 0;
    while (i <= para.size()) {
      std::size_t sp = para.find(' ', i);
      std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && font_.measure(candidate, px) > width) {
        out.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

void UiPainter::text(std::string_view utf8, const ScreenRect& box, float px, Color c,
                     TextAlign align, bool shadow, const std::vector<GlyphColors>* glyphColors) {
  if (!font_.loaded() || utf8.empty() || c.a <= 0.f || px < 1.f) return;
  std::vector<std::string> rows;
  lines(utf8, std::max(box.w, px), px, rows);
  float lineH = font_.lineHeight(px);
  float total = lineH * static_cast<float>(rows.size());
  // Starts from the top of the centred block and goes down by the ascent plus a quarter of the
  // extra line spacing. With y upwards, later rows subtract lineH.
  float baseline = box.y + box.h * 0.5f + total * 0.5f - font_.ascent(px) - (lineH - px) * 0.25f;
  float off = std::max(1.f, px * 0.05f);
  std::size_t visible = 0;  // index of the next visible character
  for (const auto& row : rows) {
    float x = align == TextAlign::Centre ? box.x + (box.w - font_.measure(row, px)) * 0.5f : box.x;
    std::size_t rowStart = visible;
    // The shadow pass and the main pass of a row both count from rowStart, so a character gets the
    // same glyphColors entry in each. A non-blank character without a quad still advances the
    // index, which keeps the colours of the following ones in step.
    auto emit = [&](float dx, float dy, bool isShadow) {
      std::size_t index = rowStart;
      font_.layout(row, x + dx, baseline + dy, px, [&](const FontAtlas::Quad* q, char32_t ch) {
        bool blank = ch == U' ' || ch == U'\t';
        GlyphColors k{c, c, c, c};
        if (!blank && glyphColors && index < glyphColors->size()) k = (*glyphColors)[index];
        if (!blank) ++index;
        if (!q) return;
        if (isShadow)
          for (Color& col : k) col = Color{0.f, 0.f, 0.f, col.a * 0.55f};
        quad(q->x0, q->y0, q->x1, q->y1, q->u0, q->v0, q->u1, q->v1, k, kGlyph);
      });
      visible = index;
    };
    // The shadow falls right and down, and is queued first so that the glyphs cover it. At 40
    // pixels the offset is 2.
    if (shadow) emit(off, -off, true);
    emit(0.f, 0.f, false);
    baseline -= lineH;
  }
}

void UiPainter::end() {
  vertices_.clear();
  for (std::size_t i = 0; i < runCount_; ++i)
    vertices_.insert(vertices_.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
  if (vertices_.empty()) {
    runCount_ = 0;
    current_ = nullptr;
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (GlProgram* p : {&glyph_, &shape_, &solid_}) {
    p->use();
    glUniform2f(p->uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_.texture());
  glyph_.use();
  glUniform1i(glyph_.uniform("uFont"), 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The buffer keeps its storage and grows only when a frame needs more.
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(float));
  if (bytes > vboBytes_) {
    vboBytes_ = std::max(bytes, vboBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, vboBytes_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  GLint first = 0;
  const GlProgram* bound = &glyph_;
  bool blending = false;
  for (std::size_t i = 0; i < runCount_; ++i) {
    const Run& run = runs_[i];
    const auto count = static_cast<GLsizei>(run.vertices.size() / kFloatsPerVertex);
    if (count == 0) continue;
    GlProgram* p = run.shader == Shader::Solid ? &solid_ : run.shader == Shader::Glyph ? &glyph_ : &shape_;
    if (p != bound) {
      p->use();
      bound = p;
    }
    // Alpha 1 over anything gives the colour itself: no blending needed.
    if (blending == run.opaque) {
      blending = !run.opaque;
      if (blending) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
    }
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  runCount_ = 0;
  current_ = nullptr;
}

}  // namespace sniper
