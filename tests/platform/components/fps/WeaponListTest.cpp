// The weapon list: the equipped rifle at the start, the shop rifles'
// numbering, and the selection routine.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "FpsTestScene.h"
#include "level/EquippedRifle.h"
#include "state/Keys.h"

namespace sniper {
namespace {

// Drives the rig's weapon list from its start through switching to firing, with the rifles under
// test in positions 15 to 19. The saved gun index picks the first weapon when the list starts, so
// that test builds its own engine for each case and writes the store before the first step. The
// fixture tests run one frame first, so that the list has started before they use it.
class WeaponListTest : public test::FpsScene {};

TEST(WeaponListStart, TheSavedGunIndexPicksTheFirstWeapon) {
  struct Case {
    std::optional<int> gunvalue;  // a value outside 0..4 reads as 0
    int first;
  } cases[] = {{0, 15}, {1, 16}, {2, 17}, {3, 18}, {4, 19}, {7, 15}, {-1, 15}, {std::nullopt, 15}};
  for (const Case& c : cases) {
    Engine engine;
    if (c.gunvalue) engine.store().setInt(keys::gunvalue, *c.gunvalue);
    GameObject* rig;
    {
      BuildBatch batch(engine.world());
      rig = &buildPlayerRig(engine.world());
    }
    engine.step();
    WeaponList& list = *rig->get<FpsPlayer>()->weaponList();
    // Mirrors the rule for bad saves: 3 stays 3 and gives weapon 18, while 7, -1 and no value at
    // all become 0 and give 15.
    const int g = c.gunvalue && *c.gunvalue >= 0 && *c.gunvalue <= 4 ? *c.gunvalue : 0;
    SCOPED_TRACE(g);
    EXPECT_EQ(list.object().get<EquippedRifle>()->savedGunIndex(), g);
    EXPECT_EQ(list.firstWeapon, c.first);
    EXPECT_EQ(list.currentWeapon(), c.first);
    ASSERT_NE(list.activeWeapon(), nullptr);
    EXPECT_TRUE(list.activeWeapon()->object().activeInHierarchy());
    for (int pos = 15; pos < 20; ++pos)
      EXPECT_EQ(list.weaponAt(pos)->carried, pos == c.first) << pos;
  }
}

TEST_F(WeaponListTest, ShopRiflesAreNumbered15To19AtTheirOwnPositions) {
  frame();
  WeaponList& list = weapons();
  ASSERT_GE(list.weapons.size(), 20u);
  std::set<float> damage, zoom;
  std::set<int> magazine;
  for (int pos = 0; pos < int(list.weapons.size()); ++pos)
    EXPECT_EQ(list.weaponAt(pos)->weaponNumber, pos);
  for (int pos = 15; pos < 20; ++pos) {
    const Weapon& w = *list.weaponAt(pos);
    EXPECT_EQ(list.findByNumber(pos), &w);
    EXPECT_LE(w.zoomFov, 50.f);
    damage.insert(w.damage);
    zoom.insert(w.zoomFov);
    magazine.insert(w.magazineSize);
  }
  // A set drops duplicates, so five entries mean that no two of the five rifles share a value.
  EXPECT_EQ(damage.size(), 5u);
  EXPECT_EQ(zoom.size(), 5u);
  EXPECT_EQ(magazine.size(), 5u);
}

TEST_F(WeaponListTest, SelectionRoutineDrawsACarriedWeaponAfterTheSwitchTime) {
  frame();
  WeaponList& list = weapons();
  Weapon& first = *list.activeWeapon();
  Weapon& other = *list.weaponAt(17);
  list.startRoutine(list.selectWeapon(17, false, false));
  EXPECT_EQ(list.currentWeapon(), 15) << "not carried: nothing happens";

  other.carried = true;
  // The routine runs up to its first wait inside this call: switching is already true and the old
  // weapon inactive with no frame in between.
  list.startRoutine(list.selectWeapon(17, false, false));
  EXPECT_TRUE(list.switching());
  EXPECT_FALSE(first.object().activeSelf());
  seconds(list.switchTime + 0.05);
  EXPECT_FALSE(list.switching());
  EXPECT_EQ(list.currentWeapon(), 17);
  EXPECT_TRUE(other.object().activeInHierarchy());
  EXPECT_TRUE(other.model.get()->activeInHierarchy());
  EXPECT_FALSE(first.model.get()->activeInHierarchy());

  // Positions 18 and 19 are not carried, so the step passes over them and wraps round to the first
  // rifle, which is still carried.
  pulse(&PlayerInputFields::selectNextPress);  // 17 -> the next carried: 15
  seconds(list.switchTime + 0.05);
  EXPECT_EQ(list.currentWeapon(), 15);
}

TEST_F(WeaponListTest, FiringEmptiesTheMagazineThenReloadsFromTheReserve) {
  frame();
  Weapon& w = *weapons().activeWeapon();
  const int magazine = w.magazineSize, reserve = w.ammo;
  AudioDevice& audio = engine.service<AudioDevice>();
  const auto mark = audio.mark();
  in->fireHold = true;
  // The first shot needs no wait, so a magazine of 5 is empty after 4 intervals; the extra 0.1 s
  // absorbs frame rounding.
  seconds(w.fireInterval * (magazine - 1) + 0.1);
  in->fireHold = false;
  EXPECT_EQ(w.shotsFired(), magazine);
  EXPECT_EQ(audio.countSince(mark, w.fireSound), magazine);
  EXPECT_TRUE(w.reloading) << "an empty magazine reloads by itself";
  // The display is read a frame after the weapon changes, here and after the reload.
  frame();
  EXPECT_EQ(player->ammoDisplay->shownLoaded, 0);
  seconds(w.reloadTime + 0.05);
  EXPECT_FALSE(w.reloading);
  EXPECT_EQ(w.loaded, magazine);
  EXPECT_EQ(w.ammo, reserve - magazine);
  frame();
  EXPECT_EQ(player->ammoDisplay->shownLoaded, magazine);
  EXPECT_EQ(player->ammoDisplay->shownReserve, reserve - magazine);
}

}  // namespace
}  // namespace sniper
