// Both shops on their real scenes, one table of cases run against each:
// fresh install, wrap-around, exact-price purchase, owned flags other than
// 1, the "Equiped" label, video coins, and a purchase that survives a
// restart of the shop.
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuTestSupport.h"
#include "menus/ShopCarousel.h"
#include "menus/characterselection.h"
#include "menus/gunselection.h"
#include "platform/core/Saturate.h"

namespace sniper {
namespace {

// Runs the same tests against both shops; a case supplies the scene, the item count and the saved
// keys in which they differ. Tests put coins or owned flags in the store, open the shop, browse to
// an item and press its buttons, then compare the shop's own state with what was saved. Items
// count from 0 in the shop but from 1 in the owned keys, so item 1 is saved under ownedKey(2).
struct ShopCase {
  const char* scene;
  int count;
  std::string (*ownedKey)(int n);  // n = item k + 1
  std::string_view equippedKey;
};

// GoogleTest finds this by its name and prints the scene in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.scene; }

class ShopTest : public test::MenuFixture, public ::testing::WithParamInterface<ShopCase> {
 protected:
  // Loads the scene again on every call and looks up `shop` anew, because a pointer from the
  // previous load belongs to a scene that has been replaced.
  void openShop() {
    open(GetParam().scene);
    shop = world().findFirst<ShopCarousel>();
    ASSERT_NE(shop, nullptr);
  }
  // The first entry is the buy button and the second the equip button; the tests expect one or the
  // other, depending on whether the shown item is owned.
  GameObject* buy() { return shop->carepuipandbuybutton[0].get(); }
  GameObject* equip() { return shop->carepuipandbuybutton[1].get(); }
  std::string equipLabel() { return equip()->child(0)->get<Text>()->text; }
  GameObject* panel(int k) { return shop->carunlocklockbutton[k].get(); }
  // The first child of an item's panel is the lock and the second the owned sign, so the order of
  // the children matters here.
  bool lockSign(int k) { return panel(k)->child(0)->activeSelf(); }
  bool ownedSign(int k) { return panel(k)->child(1)->activeSelf(); }
  // Browses forward from the shown item to item k.
  void browseTo(int k) {
    while (shop->showcarvalue != k) press("onnext");
  }
  std::int32_t price(int k) { return shop->CarPrices[k]; }
  std::string coinsText() { return shop->coinstext->text; }

  ShopCarousel* shop = nullptr;
};

TEST_P(ShopTest, FreshInstallOwnsAndEquipsTheFirstItem) {
  openShop();
  const ShopCase& c = GetParam();
  EXPECT_EQ(shop->showcarvalue, 0);
  EXPECT_FALSE(lockSign(0));
  EXPECT_TRUE(ownedSign(0));
  for (int k = 1; k < c.count; ++k) EXPECT_TRUE(lockSign(k)) << k;
  EXPECT_TRUE(equip()->activeSelf());
  EXPECT_FALSE(buy()->activeSelf());
  EXPECT_EQ(equipLabel(), "Equiped");
  EXPECT_EQ(coinsText(), "0");
  EXPECT_EQ(key(c.equippedKey), 0);  // written back at start
  ASSERT_EQ(static_cast<int>(shop->Cars.size()), c.count);
  // Strictly rising: two items at the same price would fail as well.
  for (int k = 1; k < c.count; ++k) EXPECT_GT(price(k), price(k - 1)) << "prices rise";
}

TEST_P(ShopTest, BrowsingWrapsAroundBothWays) {
  openShop();
  const int n = GetParam().count;
  const auto mark = audio().mark();
  // From item 0 a step back lands on the last item, n - 1, and a step forward from there returns
  // to 0.
  press("onpreviouscar");
  EXPECT_EQ(shop->showcarvalue, n - 1);
  EXPECT_TRUE(shop->Cars[n - 1]->activeSelf());
  EXPECT_FALSE(shop->Cars[0]->activeSelf());
  EXPECT_TRUE(panel(n - 1)->activeSelf());
  EXPECT_FALSE(panel(0)->activeSelf());
  EXPECT_TRUE(buy()->activeSelf());
  press("onnext");
  EXPECT_EQ(shop->showcarvalue, 0);
  EXPECT_TRUE(shop->Cars[0]->activeSelf());
  EXPECT_TRUE(equip()->activeSelf());
  EXPECT_EQ(played(mark, "btnclick"), 2);
}

TEST_P(ShopTest, ExactPriceBuysOneCoinLessDoesNot) {
  const ShopCase& c = GetParam();
  store().setInt(keys::coinsvalue, 0);
  openShop();
  browseTo(1);
  // Read from the shop, so the test holds for either price list.
  const std::int32_t cost = price(1);

  // Set on the open shop, whose own balance decides the purchase.
  shop->coinsvalue = cost - 1;
  auto mark = audio().mark();
  auto logMark = log().mark();
  press("OnBuyClick");
  EXPECT_EQ(played(mark, "notenough"), 1);
  EXPECT_EQ(played(mark, "unlock"), 0);
  EXPECT_TRUE(log().containsSince(logMark, std::to_string(cost)));
  EXPECT_EQ(shop->coinsvalue, cost - 1);
  // -999 is the helper's default: the refused purchase wrote no owned flag at all.
  EXPECT_EQ(key(c.ownedKey(2)), -999);
  EXPECT_TRUE(buy()->activeSelf());

  shop->coinsvalue = cost;
  // A new mark, so the refused attempt's sounds are not counted with the purchase.
  mark = audio().mark();
  press("OnBuyClick");
  EXPECT_EQ(played(mark, "unlock"), 1);
  EXPECT_EQ(shop->coinsvalue, 0);
  EXPECT_EQ(key(keys::coinsvalue), 0);
  EXPECT_EQ(coinsText(), "0");
  EXPECT_EQ(key(c.ownedKey(2)), 1);
  EXPECT_TRUE(equip()->activeSelf());
  EXPECT_FALSE(lockSign(1));
  EXPECT_TRUE(ownedSign(1));
  EXPECT_EQ(key(c.equippedKey), 0);  // bought, not equipped
}

TEST_P(ShopTest, AnOwnedFlagOtherThanOneCountsAsLocked) {
  const ShopCase& c = GetParam();
  // Only the value 1 means owned. Item 1 gets a 2 and stays locked, while item 2 gets a 1 and is
  // open.
  store().setInt(c.ownedKey(2), 2);
  store().setInt(c.ownedKey(3), 1);
  openShop();
  EXPECT_TRUE(lockSign(1));
  EXPECT_FALSE(ownedSign(1));
  EXPECT_FALSE(lockSign(2));
  browseTo(1);
  EXPECT_TRUE(buy()->activeSelf());
  browseTo(2);
  EXPECT_TRUE(equip()->activeSelf());
}

TEST_P(ShopTest, EquipLabelFollowsTheEquippedItemWhileBrowsing) {
  const ShopCase& c = GetParam();
  for (int n = 1; n <= c.count; ++n) store().setInt(c.ownedKey(n), 1);
  openShop();
  browseTo(2);
  EXPECT_EQ(equipLabel(), "Equip");
  const auto mark = audio().mark();
  press("OnEquipCar");
  EXPECT_EQ(played(mark, "equip"), 1);
  EXPECT_EQ(key(c.equippedKey), 2);
  EXPECT_EQ(equipLabel(), "Equiped");
  // As many steps as there are items: the round covers the whole shop and ends on item 2 again,
  // where the label must be back.
  for (int step = 0; step < c.count; ++step) {
    press("onnext");
    EXPECT_EQ(equipLabel(), shop->showcarvalue == 2 ? "Equiped" : "Equip") << shop->showcarvalue;
  }
}

TEST_P(ShopTest, VideoCoinsPayAtOnceAndAPurchaseCanUseThem) {
  const ShopCase& c = GetParam();
  openShop();
  // The video coins add to the saved balance, which becomes the shop's.
  store().setInt(keys::coinsvalue, price(1) - 100 + 7);
  press("Onwatchvideogemsclick");
  EXPECT_EQ(key(keys::coinsvalue), price(1) + 7);
  EXPECT_EQ(coinsText(), std::to_string(price(1) + 7));
  browseTo(1);
  press("OnBuyClick");
  EXPECT_EQ(key(c.ownedKey(2)), 1);
  EXPECT_EQ(key(keys::coinsvalue), 7);
  EXPECT_EQ(coinsText(), "7");
}

TEST_P(ShopTest, VideoCoinsSaturateAtTheLargestBalance) {
  // 47 below the largest 32-bit value, so adding 100 must stop at the limit instead of wrapping to
  // a negative balance.
  store().setInt(keys::coinsvalue, 2147483600);
  openShop();
  press("Onwatchvideogemsclick");
  EXPECT_EQ(key(keys::coinsvalue), 2147483647);
}

TEST_P(ShopTest, APurchaseOfTheLastButOneItemSurvivesARestart) {
  const ShopCase& c = GetParam();
  const int k = c.count - 2;  // the seventh character, the fourth rifle
  store().setInt(keys::coinsvalue, 1'000'000);
  openShop();
  browseTo(k);
  press("OnBuyClick");
  // Leaving the item and coming back makes the shop draw it again from its owned state.
  press("onnext");
  press("onpreviouscar");
  EXPECT_TRUE(equip()->activeSelf());
  EXPECT_TRUE(ownedSign(k));
  // The reopened shop has only the store to go by, so the purchase must have been saved.
  openShop();
  EXPECT_TRUE(ownedSign(k));
  EXPECT_FALSE(lockSign(k));
  // Starts at 1 because the first item is owned from the beginning.
  for (int other = 1; other < c.count; ++other)
    if (other != k) {
      EXPECT_TRUE(lockSign(other)) << other;
    }
}

TEST_P(ShopTest, BackButtonsReturnToTheMenu) {
  openShop();
  // Two handlers that differ only in case: this one gets half a second to reach the menu, the
  // other is there after a single frame.
  press("onbackclick");
  seconds(0.5);
  EXPECT_EQ(world().activeSceneName(), "mainmenu");
  openShop();
  press("OnBackClick");
  frame();
  EXPECT_EQ(world().activeSceneName(), "mainmenu");
}

INSTANTIATE_TEST_SUITE_P(
    Shops, ShopTest,
    ::testing::Values(ShopCase{"characterselection", keys::characterCount, &keys::character,
                               keys::charactervalue},
                      ShopCase{"gunselection", keys::gunCount, &keys::gun, keys::gunvalue}),
    [](const auto& info) { return std::string(info.param.scene); });

class CharacterShopTest : public test::MenuFixture {};

TEST_F(CharacterShopTest, BackWithoutALoaderStillHidesTheModels) {
  open("characterselection");
  find("Canvas/SceneLoader")->setActive(false);
  press("onbackclick");
  // Thirty frames of 1/60 s are the half second in which this button otherwise reaches the menu.
  // Here the models are hidden but the scene stays.
  frames(30);
  EXPECT_FALSE(find("Characters")->activeSelf());
  EXPECT_EQ(world().activeSceneName(), "characterselection");
}

TEST_F(CharacterShopTest, OnlyTheGunShopOpensItsEmptyAddresses) {
  open("characterselection");
  // Marked after the scene has opened, so lines logged during its start are left out.
  auto logMark = log().mark();
  press("Onrateusclick");
  press("OnPrivacyPolicyclick");
  EXPECT_EQ(log().countSince(logMark, ""), 0u);
  open("gunselection");
  EXPECT_FALSE(world().findFirst<gunselection>()->musicsource->mute);
  press("Onrateusclick");
  EXPECT_TRUE(engine.app().openedUrls().empty());  // refused: no address
}

}  // namespace
}  // namespace sniper
