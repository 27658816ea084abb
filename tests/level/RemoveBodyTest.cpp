// Corpse remover: one kill per death, 50 coins half a second later, the win
// after the last payment, and the body's removal after its stay time.
#include "level/RemoveBody.h"

#include <gtest/gtest.h>

#include "level/LevelTestScene.h"

namespace sniper {
namespace {

class RemoveBodyTest : public test::LevelFixture {
 protected:
  // Level `level` with `count` enemies, each with a disabled corpse remover.
  void buildWithEnemies(int level, int count, float stay = 5.f) {
    store().setInt(keys::levelvalue1, level);
    store().setInt(keys::levelvalue, level);
    std::vector<std::int32_t> totals(30, 1);
    totals[level - 1] = count;
    buildLevel(totals);
    BuildBatch batch(world());
    popup = &spawn("Killcoincollected", find("Canvas"));
    popup->setActive(false);
    for (int i = 0; i < count; ++i) {
      auto& enemy = spawn("Soldier" + std::to_string(i), group(level));
      auto& remover = enemy.add<RemoveBody>();
      remover.setEnabled(false);
      remover.Killcoincollected = *popup;
      remover.bodyStayTime = stay;
      removers.push_back(&remover);
      enemies.push_back(enemy);
    }
  }
  std::int32_t coins() { return store().getInt(keys::collectedcoins, -1); }

  GameObject* popup = nullptr;
  std::vector<RemoveBody*> removers;
  std::vector<ObjRef> enemies;
};

TEST_F(RemoveBodyTest, EachKillCountsAtOnceAndPaysFiftyHalfASecondLater) {
  buildWithEnemies(6, 3);
  frame();
  removers[0]->setEnabled(true);
  frame();
  EXPECT_EQ(gp->killenimiesvalue, 1);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(coins(), 0);
  seconds(0.45);
  EXPECT_EQ(coins(), 0);
  seconds(0.1);
  EXPECT_EQ(coins(), 50);
  EXPECT_FALSE(popup->activeSelf());

  // A remover switched off and on again does not count its enemy twice.
  removers[0]->setEnabled(false);
  removers[0]->setEnabled(true);
  removers[1]->setEnabled(true);
  seconds(1.0);
  EXPECT_EQ(gp->killenimiesvalue, 2);
  EXPECT_EQ(coins(), 100);
}

TEST_F(RemoveBodyTest, FourKillsPayTwoHundredBeforeTheWinSceneIsRequested) {
  buildWithEnemies(4, 4);
  frame();
  for (auto* r : removers) r->setEnabled(true);
  std::int32_t coinsAtRequest = -1;
  for (int i = 0; i < 120 && coinsAtRequest < 0; ++i) {
    frame();
    if (winRequests() > 0) coinsAtRequest = coins();
  }
  EXPECT_EQ(coinsAtRequest, 200);
  EXPECT_EQ(winRequests(), 1u);
}

TEST_F(RemoveBodyTest, PaymentsWaitWhileTheGameIsPaused) {
  buildWithEnemies(2, 2);
  frame();
  removers[0]->setEnabled(true);
  frame();
  world().setTimeScale(0.0);
  seconds(2.0);
  EXPECT_EQ(coins(), 0);
  world().setTimeScale(1.0);
  seconds(0.6);
  EXPECT_EQ(coins(), 50);
}

// Two enemies and one kill in the tests below, so no win ends the scene.
TEST_F(RemoveBodyTest, BodyIsRemovedAfterItsStayAndDropsItsPickup) {
  buildWithEnemies(1, 2, 2.f);
  GameObject& gun = spawn("Pickup", enemies[0].get());
  gun.setPosition({3.f, 1.f, 7.f});
  removers[0]->pickup = gun;
  frame();
  removers[0]->setEnabled(true);
  seconds(1.9);
  EXPECT_TRUE(enemies[0]);
  seconds(0.2);
  EXPECT_FALSE(enemies[0]);
  ASSERT_TRUE(gun.ref());
  EXPECT_EQ(gun.parent(), nullptr);
  EXPECT_EQ(gun.position(), Vec3(3.f, 1.f, 7.f));
}

TEST_F(RemoveBodyTest, AStayShorterThanThePaymentDelayStillPaysTheKill) {
  buildWithEnemies(1, 2, 0.1f);
  frame();
  removers[0]->setEnabled(true);
  seconds(0.3);
  EXPECT_TRUE(enemies[0]);
  seconds(0.3);
  EXPECT_EQ(coins(), 50);
  EXPECT_FALSE(enemies[0]);
}

}  // namespace
}  // namespace sniper
