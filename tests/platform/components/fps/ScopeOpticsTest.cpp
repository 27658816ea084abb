// Scope maths: magnification round trips, and checked ranges that mend bad
// weapon data into usable, finite views.
#include "platform/components/fps/ScopeOptics.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace sniper::optics {
namespace {

TEST(ScopeOptics, MagnificationAndFieldOfViewAreInverse) {
  EXPECT_NEAR(magnificationOf(60.f, 60.f), 1.f, 1e-6f);
  // Half the half-angle's tangent is twice the size on screen.
  EXPECT_NEAR(magnificationOf(2.f * std::atan(std::tan(0.5236f) / 2.f) * 57.29578f, 60.f), 2.f, 1e-3f);
  for (float m : {1.5f, 2.15f, 4.f, 12.f, 40.f})
    EXPECT_NEAR(magnificationOf(fovForMagnification(m, 60.f), 60.f), m, 1e-3f * m) << m;
}

TEST(ScopeOptics, CheckedRangesMendBadDataAndNeverYieldAnUnusableView) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float zoomFov, maxMagnification, baseFov;
    bool problem;
    float widest;  // expected widest field of view
    float maxMag;  // expected highest magnification (0: the widest step's)
  } cases[] = {
      {"a sound rifle", 30.f, 4.f, 60.f, false, 30.f, 4.f},
      {"no range in its data", 30.f, 0.f, 60.f, true, 30.f, 0.f},
      {"range below its widest step", 30.f, 1.5f, 60.f, true, 30.f, 0.f},
      {"NaN range", 30.f, nan, 60.f, true, 30.f, 0.f},
      {"zero zoomed view", 0.f, 4.f, 60.f, true, 40.f, 4.f},
      {"negative zoomed view", -20.f, 4.f, 60.f, true, 40.f, 4.f},
      {"NaN zoomed view", nan, 4.f, 60.f, true, 40.f, 4.f},
      {"zoomed view wider than the overlay rule", 55.f, 4.f, 60.f, false, 50.f, 4.f},
      {"zero unzoomed view", 30.f, 4.f, 0.f, true, 30.f, 4.f},
      {"infinite unzoomed view", 30.f, 4.f, inf, true, 30.f, 4.f},
      {"range past what a view can show", 30.f, 1e9f, 60.f, false, 30.f, magnificationOf(kNarrowestFov, 60.f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    const ScopeRange r = checkedScopeRange(c.zoomFov, c.maxMagnification, c.baseFov, &problem);
    EXPECT_EQ(!problem.empty(), c.problem) << problem;
    EXPECT_NEAR(r.widestFov, c.widest, 1e-4f);
    EXPECT_NEAR(r.maxMagnification(), c.maxMag > 0.f ? c.maxMag : r.minMagnification(), 1e-3f * r.maxMagnification());
    // Whatever is asked of the range, the view stays inside it and finite.
    for (float m : {nan, -3.f, 0.f, 1.f, 3.f, 1e6f, inf}) {
      const float fov = r.fovAt(m);
      EXPECT_TRUE(std::isfinite(fov)) << m;
      EXPECT_GE(fov, r.narrowestFov - 1e-3f) << m;
      EXPECT_LE(fov, r.widestFov + 1e-3f) << m;
    }
  }
}

TEST(ScopeOptics, RangeTextNamesBothEnds) {
  EXPECT_EQ(rangeText(checkedScopeRange(30.f, 4.f, 60.f)), "SCOPE 2.2x - 4x");
  EXPECT_EQ(rangeText(checkedScopeRange(30.f, 0.f, 60.f)), "SCOPE 2.2x");
}

}  // namespace
}  // namespace sniper::optics
