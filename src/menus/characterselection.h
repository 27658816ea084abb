// The character shop "characterselection": the shop carousel over the eight
// player characters, equipped index in "charactervalue", owned flags
// "character1".."character8". Its back button hides the models first.
#pragma once

#include <string_view>

#include "menus/ShopCarousel.h"

namespace sniper {

class characterselection : public ShopCarousel {
 public:
  static constexpr std::string_view kClass = "characterselection";
  static const ShopRules kRules;

  characterselection() : ShopCarousel(kRules) {}
  std::string_view className() const override { return kClass; }

  ObjRef& Characters = itemDisplay;
};

}  // namespace sniper
