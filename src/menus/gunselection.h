// The gun shop "gunselection": the shop carousel over the five rifles,
// equipped index in "gunvalue", owned flags "gun1".."gun5". It unmutes its
// emitter at start, and its rate and privacy buttons open an empty address.
#pragma once

#include <string_view>

#include "menus/ShopCarousel.h"

namespace sniper {

class gunselection : public ShopCarousel {
 public:
  static constexpr std::string_view kClass = "gunselection";
  static const ShopRules kRules;

  gunselection() : ShopCarousel(kRules) {}
  std::string_view className() const override { return kClass; }

  ObjRef& Guns = itemDisplay;
};

}  // namespace sniper
