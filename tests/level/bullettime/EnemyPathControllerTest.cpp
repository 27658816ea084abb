// The enemy track's probe: a box at the target's position plus a plain
// world offset, on all layers; a collider whose layer number equals an
// `excludedMasks` value (the whole value, not a bit) blocks the track, and
// its name and "not free" are logged, for the first such collider only.
#include "level/bullettime/EnemyPathController.h"

#include <gtest/gtest.h>

#include "RangeFixture.h"

namespace sniper {
namespace {

class EnemyPathControllerTest : public test::RangeFixture {
 protected:
  void SetUp() override {
    BuildBatch batch(world());
    GameObject& candidate = spawn("Candidate");
    candidate.setActive(false);
    auto& box = candidate.add<BoxCollider>(Vec3(2.f), Vec3(3.f, 0.f, 0.f));
    probe = &candidate.add<EnemyPathController>();
    probe->boxCollider = box;
    target = &spawn("Target");
    target->setPosition({10.f, 1.f, 10.f});
    // Turned and scaled: neither moves the box.
    target->setEulerAngles({0.f, 90.f, 0.f});
    target->setLocalScale(Vec3(3.f));
  }

  GameObject& block(std::string name, Vec3 position, int layer) {
    BuildBatch batch(world());
    GameObject& o = spawn(std::move(name));
    o.setPosition(position);
    o.setLayer(layer);
    o.add<BoxCollider>(Vec3(0.5f));
    return o;
  }

  bool clear() { return probe->CheckIfPathISClear(*target, 123.f, identityQuat()); }

  EnemyPathController* probe = nullptr;
  GameObject* target = nullptr;
};

TEST_F(EnemyPathControllerTest, LayerNumbersAreComparedWithEachExcludedValue) {
  // Both at the box centre, target + (3, 0, 0); A joined the world first.
  block("CoverA", {13.f, 1.f, 10.f}, 9);
  block("CoverB", {13.2f, 1.f, 10.f}, layers::IgnoreRaycast);
  struct Case {
    const char* name;
    std::vector<LayerMask> excluded;
    const char* blocker;  // nullptr: free
  };
  const Case cases[] = {
      {"empty list: always free", {}, nullptr},
      {"value 9 is layer 9", {9}, "CoverA"},
      {"bit 9 (512) is not layer 9", {layers::bit(9)}, nullptr},
      {"any entry may match", {4, 9}, "CoverA"},
      {"the skipped layer is probed too", {layers::IgnoreRaycast}, "CoverB"},
      {"first collider in query order", {layers::IgnoreRaycast, 9}, "CoverA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe->excludedMasks = c.excluded;
    const auto mark = log().mark();
    EXPECT_EQ(clear(), c.blocker == nullptr);
    if (c.blocker) {
      const auto lines = log().since(mark);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0]->text, c.blocker);
      EXPECT_EQ(lines[0]->channel, LogChannel::Normal);
      EXPECT_EQ(lines[1]->text, "not free");
      EXPECT_EQ(lines[1]->channel, LogChannel::Error);
    } else {
      EXPECT_TRUE(log().since(mark).empty());
    }
  }
}

TEST_F(EnemyPathControllerTest, TheOffsetIsAddedInWorldAxes) {
  probe->excludedMasks = {0};
  // Where the target's rotation (yaw 90) or scale (3) would put the box.
  block("Turned", {10.f, 1.f, 7.f}, 0);
  block("Scaled", {19.f, 1.f, 10.f}, 0);
  EXPECT_TRUE(clear());
  block("Offset", {13.f, 1.f, 10.f}, 0);
  EXPECT_FALSE(clear());
}

}  // namespace
}  // namespace sniper
