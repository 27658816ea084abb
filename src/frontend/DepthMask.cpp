// A ring of quads from a polygon round the circle out past any screen.
#include "frontend/DepthMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sniper {
namespace {

constexpr int kSides = 64;

// Each vertex is a direction and whether it lies on the circle's polygon
// (0) or far outside the screen (1).
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aDir;
uniform vec2 uCentre;
uniform vec2 uRadii;  // the polygon's and the far ring's, in pixels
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
  std::vector<float> data;
  constexpr float kStep = 6.2831853f / kSides;
  for (int k = 0; k < kSides; ++k) {
    const float a0 = kStep * static_cast<float>(k), a1 = kStep * static_cast<float>(k + 1);
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    const float quad[6][3] = {{c0, s0, 0}, {c1, s1, 0}, {c1, s1, 1}, {c0, s0, 0}, {c1, s1, 1}, {c0, s0, 1}};
    for (const auto& v : quad) data.insert(data.end(), v, v + 3);
  }
  vertices_ = kSides * 6;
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
  // The polygon's edges lie outside the circle; the far ring lies outside
  // the screen even at its edges' midpoints.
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
