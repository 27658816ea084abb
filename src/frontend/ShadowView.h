// The sun's view for the shadow map: a square of the ground ahead of the
// camera, seen along the sun's rays. It follows the camera in whole texels
// across the light and whole metres along it, so a view that only sways
// (a scope, an idle breath) gets the very same matrix back until the
// square's centre crosses into another texel: the map need not be drawn
// again, and shadow edges stay put instead of crawling by fractions of a
// texel. Header-only and free of GL, so the tests check it.
#pragma once

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Math.h"

namespace sniper::shadowview {

inline constexpr int kMapSize = 1024;
inline constexpr float kHalfExtent = 70.f;  // metres from the square's centre to its sides
inline constexpr float kTexel = 2.f * kHalfExtent / static_cast<float>(kMapSize);

// Light projection times light view for a camera at `position` looking
// along `forward` (unit), lit from `towardsSun` (unit).
inline glm::mat4 lightViewProj(const Vec3& position, const Vec3& forward, const Vec3& towardsSun) {
  const Vec3 up = std::fabs(towardsSun.y) > 0.99f ? kForward : kUp;
  const glm::mat3 towardsLight(glm::lookAt(Vec3(0.f), -towardsSun, up));
  Vec3 local = towardsLight * (position + forward * (kHalfExtent * 0.8f));
  local = {std::round(local.x / kTexel) * kTexel, std::round(local.y / kTexel) * kTexel, std::round(local.z)};
  const Vec3 centre = glm::transpose(towardsLight) * local;
  const glm::mat4 view = glm::lookAt(centre + towardsSun * 200.f, centre, up);
  return glm::ortho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, 1.f, 400.f) * view;
}

}  // namespace sniper::shadowview
