// One-time snap to the player's position.
#include "level/transformtoplayerposition.h"

#include <gtest/gtest.h>

#include "level/InputControl.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Checks that the marker copies the player's position on its first frame and afterwards leaves its
// own transform alone. One test moves the player later to expose repeated copying; the other runs
// without a player and expects no movement.
class TransformToPlayerTest : public test::SceneFixture {};

TEST_F(TransformToPlayerTest, TakesThePlayersPositionOnceAndKeepsItsOrientation) {
  GameObject* player;
  GameObject* marker;
  {
    BuildBatch batch(world());
    player = &spawn("Player");
    player->setPosition({4.f, 9.f, -3.f});
    player->setEulerAngles({0.f, 120.f, 0.f});
    player->add<InputControl>();
    marker = &spawn("Marker");
    // The player faces 120 degrees and the marker 30, so a copied rotation would show as 120.
    marker->setEulerAngles({0.f, 30.f, 0.f});
    marker->add<transformtoplayerposition>();
  }
  frame();
  EXPECT_EQ(marker->position(), Vec3(4.f, 9.f, -3.f));
  EXPECT_NEAR(marker->eulerAngles().y, 30.f, 1e-3f);
  player->setPosition({0.f, 0.f, 50.f});
  frames(2);
  EXPECT_EQ(marker->position(), Vec3(4.f, 9.f, -3.f));
}

TEST_F(TransformToPlayerTest, WithoutAPlayerItStaysWhereItIs) {
  GameObject& marker = spawn("Marker");
  marker.setPosition({1.f, 2.f, 3.f});
  marker.add<transformtoplayerposition>();
  frame();
  EXPECT_EQ(marker.position(), Vec3(1.f, 2.f, 3.f));
}

}  // namespace
}  // namespace sniper
