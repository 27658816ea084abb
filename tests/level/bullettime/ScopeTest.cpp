// The scope's zoom: the field of view moves by frame time x delta x speed
// within the limits, resets to the widest, and gives the zoom fraction (0
// narrowest, 1 widest; equal limits have no zoom range and count as widest).
#include "level/bullettime/Scope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class ScopeTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    BuildBatch batch(world());
    GameObject& o = spawn("Scope");
    cam = &o.add<Camera>();
    o.add<Animator>();
    scope = &o.add<Scope>();
    scope->scopeCamera = *cam;
    scope->minScopeFOV = 10.f;
    scope->maxScopeFOV = 60.f;
    scope->scopeFOVChangeSpeed = 300.f;
    effects = &spawn("Effects");
    effects->setActive(false);
    scope->screenEffectVolume = *effects;
  }
  Camera* cam = nullptr;
  Scope* scope = nullptr;
  GameObject* effects = nullptr;
};

TEST_F(ScopeTest, TheViewZoomsByFrameTimeWithinItsLimits) {
  frame();  // a frame of 1/60 s
  struct Case {
    float from, delta, to;
  };
  const Case cases[] = {{60.f, -2.f, 50.f}, {12.f, -3.f, 10.f}, {55.f, 6.f, 60.f}, {30.f, 0.f, 30.f}};
  for (const Case& c : cases) {
    cam->fieldOfView = c.from;
    scope->ChangeScopeFOV(c.delta);
    EXPECT_NEAR(cam->fieldOfView, c.to, 1e-4f) << c.from << " by " << c.delta;
  }
  scope->ResetScopeFOV();
  EXPECT_EQ(cam->fieldOfView, 60.f);
  scope->SetScopeFlag(true);
  EXPECT_TRUE(scope->animator->getBool(Scope::SCOPE));
  scope->EnableScreenEffects();
  EXPECT_TRUE(effects->activeSelf());
}

TEST_F(ScopeTest, TheZoomFractionRunsFromNarrowestToWidest) {
  struct Case {
    float fov, min, max, fraction;
  };
  const Case cases[] = {
      {10.f, 10.f, 60.f, 0.f},
      {60.f, 10.f, 60.f, 1.f},
      {35.f, 10.f, 60.f, 0.5f},
      // No zoom range: as wide as the scope goes, never a division by zero.
      {30.f, 30.f, 30.f, 1.f},
  };
  for (const Case& c : cases) {
    scope->minScopeFOV = c.min;
    scope->maxScopeFOV = c.max;
    cam->fieldOfView = c.fov;
    const float prc = scope->GetZoomPrc();
    EXPECT_TRUE(std::isfinite(prc));
    EXPECT_FLOAT_EQ(prc, c.fraction) << c.fov << " in " << c.min << ".." << c.max;
  }
}

}  // namespace
}  // namespace sniper
