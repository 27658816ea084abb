// GLSL ES 3.00 sources of the distortion effect, for the window to compile:
// the full-screen pass "Hidden/Custom/Distortion" and the emitter material
// shader "Custom/DistortionEmitter" (registered in DistortionRenderer.cpp).
#pragma once

#include "platform/render/FullscreenTriangle.h"

namespace sniper {

// Pass 0 of "Hidden/Custom/Distortion", drawn on the full-screen triangle
// (platform/render/FullscreenTriangle.h): reads the source picture
// "_MainTex" shifted by the offsets in the red and green channels of
// "_GlobalDistortionTex", in texels of the source, times "_Magnitude".
inline constexpr const char* kDistortionFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1/width, 1/height, width, height
uniform sampler2D _GlobalDistortionTex;
uniform float _Magnitude;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec2 offset = texture(_GlobalDistortionTex, vUv).rg;
  vec2 texel = _MainTex_TexelSize.xy;
  vec2 uv = vUv + offset * _Magnitude * texel;
  // Kept half a texel inside the edge, whatever the texture's wrap mode.
  fragColor = texture(_MainTex, clamp(uv, 0.5 * texel, 1.0 - 0.5 * texel));
}
)";

// "Custom/DistortionEmitter" writes into the offset texture a screen offset,
// in texels, that bends the picture outwards from the middle of the
// emitter's silhouette and, by the material's _Shimmer (0 steady, 1 heat
// haze), shimmers over time. Draw it with additive
// blending (GL_ONE, GL_ONE) so overlapping emitters add up, with no depth
// buffer bound: it tests itself against the camera's depth texture, so
// scenery in front of an emitter stays undistorted.
inline constexpr const char* kDistortionEmitterVertexShader = R"(#version 300 es
uniform mat4 _ModelView;
uniform mat4 _Projection;
in vec3 aPosition;
in vec3 aNormal;
out vec3 vViewNormal;
void main() {
  vViewNormal = mat3(_ModelView) * aNormal;
  gl_Position = _Projection * _ModelView * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDistortionEmitterFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _TargetTexelSize;  // 1/width, 1/height, width, height of the offset texture
uniform float _Strength;        // largest offset, in texels
uniform float _Time;            // seconds
uniform float _Shimmer;         // share of the offset that wavers over time
in vec3 vViewNormal;
out vec4 fragColor;
void main() {
  vec2 screenUv = gl_FragCoord.xy * _TargetTexelSize.xy;
  if (gl_FragCoord.z > texture(_CameraDepthTexture, screenUv).r + 1e-5) discard;
  vec3 n = normalize(vViewNormal);
  // Strongest at the silhouette's edge, where the normal faces sideways.
  float rim = 1.0 - abs(n.z);
  float shimmer = 1.0 - _Shimmer * (0.25 - 0.25 * sin(_Time * 9.0 + gl_FragCoord.y * 0.15));
  fragColor = vec4(n.xy * rim * _Strength * shimmer, 0.0, 0.0);
}
)";

}  // namespace sniper
