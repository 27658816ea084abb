// The look-at scripts: lookatscript already faces its target when the first
// frame's hooks run; lookat turns each frame and keeps its orientation for a
// target at its own position or no target at all.
#include <gtest/gtest.h>

#include "effects/lookat.h"
#include "effects/lookatscript.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Reads the watched object's forward axis during its own frame hook.
class ForwardProbe : public ScriptOf<ForwardProbe> {
 public:
  static constexpr std::string_view kClass = "ForwardProbe";
  ObjRef watched;
  std::vector<Vec3> seen;
  void onFrame() override { seen.push_back(watched->forward()); }
};

class LookAtTest : public test::SceneFixture {};

void expectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.f, 1e-4f) << what;
}

TEST_F(LookAtTest, LookatscriptFacesItsTargetBeforeTheFirstFrame) {
  // The probe is made first, so its frame hook runs before either turner's.
  auto& probeObj = spawn("Probe");
  auto& probeA = probeObj.add<ForwardProbe>();
  auto& probeB = probeObj.add<ForwardProbe>();
  auto& target = spawn("Target");
  target.setPosition({10.f, 0.f, 0.f});
  auto& eager = spawn("Sign");
  eager.add<lookatscript>().target = target;
  auto& plain = spawn("Turret");
  plain.add<lookat>().target = target;
  probeA.watched = eager;
  probeB.watched = plain;

  frame();
  ASSERT_EQ(probeA.seen.size(), 1u);
  expectNear(probeA.seen[0], kRight, "lookatscript faces at start");
  expectNear(probeB.seen[0], kForward, "lookat waits for its frame hook");
  expectNear(plain.forward(), kRight, "lookat after its frame hook");
}

TEST_F(LookAtTest, LookatKeepsWorldUpAndItsOrientationWithoutADirection) {
  auto& target = spawn("Target");
  auto& o = spawn("Turret");
  auto& script = o.add<lookat>();
  script.target = target;

  target.setPosition({0.f, 5.f, 5.f});
  frame();
  expectNear(o.forward(), glm::normalize(Vec3(0.f, 1.f, 1.f)), "faces the target");
  EXPECT_NEAR(o.right().y, 0.f, 1e-5f) << "no roll: right stays level";
  EXPECT_GT(o.up().y, 0.f);

  const Quat before = o.rotation();
  target.setPosition(o.position());
  frame();
  EXPECT_EQ(o.rotation(), before) << "target at its own position";
  world().destroyNow(target);
  frame();
  EXPECT_EQ(o.rotation(), before) << "target gone";
}

}  // namespace
}  // namespace sniper
