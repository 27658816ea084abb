// Depth 0 everywhere but inside a polygon round a circle: the corners of
// the polygon's square, and strips from the square out past any screen.
#include "frontend/DepthMask.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <vector>

namespace sniper {
namespace {

constexpr int kSides = 64;

// Each vertex is an offset from the centre, in units of the polygon's
// radius (0) or of the far square's half-side, outside any screen (1).
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aDir;
uniform vec2 uCentre;
uniform vec2 uRadii;  // the polygon's radius and the far square's half-side, in pixels
uniform vec2 uSize;
void main() {
  vec2 p = uCentre + aDir.xy * mix(uRadii.x, uRadii.y, aDir.z);
  gl_Position = vec4(p / uSize * 2.0 - 1.0, -1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

}  // namespace

DepthMask::~DepthMask() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool DepthMask::init(std::string* error) {
  if (!program_.build(kVertex, kFragment, error)) return false;
  // Inside the polygon's square: a fan from each quadrant's corner to the
  // polygon's edges in that quadrant (the polygon has a vertex on each
  // axis). Outside the square: four strips out to the far ring's square.
  // Small triangles: each costs its binning only over the tiles it spans.
  std::vector<float> data;
  constexpr float kStep = 6.2831853f / kSides;
  auto add = [&](std::initializer_list<std::array<float, 3>> corners) {
    for (const auto& v : corners) data.insert(data.end(), v.begin(), v.end());
  };
  for (int k = 0; k < kSides; ++k) {
    const float a0 = kStep * static_cast<float>(k), a1 = kStep * static_cast<float>(k + 1);
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    const int quadrant = k / (kSides / 4);
    const float cx = quadrant == 0 || quadrant == 3 ? 1.f : -1.f, cy = quadrant < 2 ? 1.f : -1.f;
    add({{c0, s0, 0}, {c1, s1, 0}, {cx, cy, 0}});
  }
  for (int side = 0; side < 4; ++side) {
    // The square's corners in turn round it, and the far ring's beyond them.
    const float corners[5][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    const float x0 = corners[side][0], y0 = corners[side][1], x1 = corners[side + 1][0], y1 = corners[side + 1][1];
    add({{x0, y0, 0}, {x1, y1, 0}, {x1, y1, 1}, {x0, y0, 0}, {x1, y1, 1}, {x0, y0, 1}});
  }
  vertices_ = static_cast<GLsizei>(data.size() / 3);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void DepthMask::draw(int width, int height, Vec2 centre, float radius) {
  // The polygon's edges lie outside the circle; the far square lies outside
  // the screen.
  const float polygon = radius / std::cos(3.14159265f / kSides);
  const float far = 4.f * static_cast<float>(std::max(width, height)) + 4.f * polygon;
  // Depth is written only while the test is on: it always passes here.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  glUniform2f(program_.uniform("uCentre"), centre.x, centre.y);
  glUniform2f(program_.uniform("uRadii"), polygon, far);
  glUniform2f(program_.uniform("uSize"), static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, vertices_);
  glBindVertexArray(0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace sniper
