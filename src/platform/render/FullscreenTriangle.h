// The vertex shader of every full-screen pass (GLSL ES 3.00): the window's
// sky, copies and blits, and the effects' passes. One triangle that covers
// the screen, drawn as 3 vertices with no vertex buffer (positions come from
// gl_VertexID); it hands the fragment shader `vUv`, 0..1 across the screen.
// It lies at the far plane, so a pass drawn with the depth test on (the sky)
// shows only where nothing nearer was drawn.
#pragma once

namespace sniper {

inline constexpr const char* kFullscreenTriangleVertexShader = R"(#version 300 es
out vec2 vUv;
void main() {
  // (0,0), (2,0), (0,2) in uv: one triangle that covers the whole screen.
  vec2 uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = uv;
  gl_Position = vec4(uv * 2.0 - 1.0, 1.0, 1.0);
}
)";

}  // namespace sniper
