// Marks the pixels outside a circle as nearest in the bound depth buffer,
// leaving the colour alone, so that later draws with the depth test on skip
// them before shading: behind a scope only its round opening shows, and a
// software rasteriser would otherwise shade the whole square around it.
// GL thread only.
#pragma once

#include "frontend/GlProgram.h"
#include "platform/core/Math.h"

namespace sniper {

class DepthMask {
 public:
  DepthMask() = default;
  ~DepthMask();
  DepthMask(const DepthMask&) = delete;
  DepthMask& operator=(const DepthMask&) = delete;

  bool init(std::string* error);
  // Writes depth 0 everywhere in the bound framebuffer of `width` x
  // `height` pixels (within the scissor box, when one is set) except inside
  // the circle of `radius` pixels about `centre`. Leaves the depth test
  // off (its function at GL_LEQUAL) and depth writes on.
  void draw(int width, int height, Vec2 centre, float radius);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  GLsizei vertices_ = 0;
};

}  // namespace sniper
