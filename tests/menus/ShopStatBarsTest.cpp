// The rifle shop's stat bars: each figure of the rifle on show with its
// difference from the equipped rifle, and the bar filled to it.
#include "menus/ShopStatBars.h"

#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"

namespace sniper {
namespace {

TEST(ShopStatBarsText, GivesTheFigureAndItsDifference) {
  const struct {
    float shown, equipped;
    int decimals;
    const char* suffix;
    const char* text;
  } cases[] = {{140.f, 100.f, 0, "", "140 (+40)"}, {100.f, 140.f, 0, "", "100 (-40)"},
               {8.f, 8.f, 0, "", "8"},               {3.14f, 2.2f, 1, "x", "3.1x (+0.9x)"},
               {2.22f, 2.2f, 1, "x", "2.2x"}};
  for (const auto& c : cases)
    EXPECT_EQ(ShopStatBars::figureText(c.shown, c.equipped, c.decimals, c.suffix), c.text);
}

class ShopStatBarsTest : public test::MenuFixture {};

TEST_F(ShopStatBarsTest, FollowTheRifleOnShowAgainstTheEquippedOne) {
  store().setInt(keys::gunvalue, 1);
  open("gunselection");
  frame();
  auto* damage = find("Canvas/Stats/Damage/Bar")->get<Image>();
  const std::string equipped = text("Canvas/Stats/Damage/Value");
  press("onnext");  // item 1 of the carousel, the equipped rifle
  frame();
  EXPECT_EQ(text("Canvas/Stats/Damage/Value").find('('), std::string::npos);
  const float equippedFill = damage->fillAmount;
  press("onnext");
  frame();
  EXPECT_GT(damage->fillAmount, equippedFill);
  EXPECT_NE(text("Canvas/Stats/Damage/Value").find("(+"), std::string::npos);
  EXPECT_NE(text("Canvas/Stats/Magazine/Value"), "");
  EXPECT_NE(equipped, text("Canvas/Stats/Damage/Value"));
}

}  // namespace
}  // namespace sniper
