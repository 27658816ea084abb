// The sun's view of the shadow map: a view that only sways keeps the very
// same matrix (so the map is not drawn again), and one that moves shifts
// the map by whole texels, so a point of the ground keeps its place within
// its texel.
#include "frontend/ShadowView.h"

#include <gtest/gtest.h>

#include "frontend/SkyTable.h"

namespace sniper::shadowview {
namespace {

// Where a world point falls on the map, in texels from its corner.
Vec3 onMap(const glm::mat4& m, const Vec3& p) {
  const glm::vec4 c = m * glm::vec4(p, 1.f);
  return {(c.x * 0.5f + 0.5f) * kMapSize, (c.y * 0.5f + 0.5f) * kMapSize, c.z};
}

TEST(ShadowView, ASwayingViewKeepsTheSameMapAndAMovedOneShiftsItByWholeTexels) {
  const Vec3 eye{0.1f, 6.9f, 18.6f};
  const Vec3 ahead = glm::normalize(Vec3{0.05f, -0.08f, 1.f});
  for (const auto& sky : skytable::kSkies) {
    const Vec3 sun = glm::normalize(sky.towardsSun);
    SCOPED_TRACE(std::string(sky.name));
    const glm::mat4 still = lightViewProj(eye, ahead, sun);
    // A scope's sway: the aim wanders over 4 milliradians in 200 small
    // steps, moving the square's centre 56 m ahead by about 1.6 texels, so
    // the map changes only where the centre crosses into another texel.
    int changes = 0;
    glm::mat4 last = still;
    for (int i = 1; i <= 200; ++i) {
      const float d = 0.00002f * static_cast<float>(i);
      const glm::mat4 m = lightViewProj(eye, glm::normalize(ahead + Vec3{d, -d * 0.5f, 0.f}), sun);
      changes += m != last;
      last = m;
    }
    EXPECT_LE(changes, 6);
    // Walking a few metres: the map moves, but a ground point's offset
    // within its texel is kept (to float rounding).
    const Vec3 ground{3.f, 0.f, 60.f};
    const Vec3 before = onMap(still, ground);
    for (const Vec3& step : {Vec3{2.3f, 0.f, 0.f}, Vec3{0.f, 0.f, -4.1f}, Vec3{1.7f, 0.f, 2.9f}}) {
      const Vec3 after = onMap(lightViewProj(eye + step, ahead, sun), ground);
      for (int axis = 0; axis < 2; ++axis) {
        const float moved = after[axis] - before[axis];
        EXPECT_NEAR(moved, std::round(moved), 0.02f) << "axis " << axis;
      }
    }
  }
}

}  // namespace
}  // namespace sniper::shadowview
