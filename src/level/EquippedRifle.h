// The gun shop's rifles among the player's weapons: shop rifle n (the saved
// "gunvalue", 0..gunCount-1) is weapon number kShopRifleFirst + n. The
// EquippedRifle script sits on the weapon list's object and, when created,
// tells the list to start with the equipped rifle; any other saved index
// keeps the author's first weapon.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

// The first shop rifle's weapon number; the shop's five follow it.
inline constexpr int kShopRifleFirst = 15;

// Weapon number of shop rifle `gunIndex`, or -1 when no shop rifle has it.
int shopRifleWeapon(int gunIndex);

class EquippedRifle : public ScriptOf<EquippedRifle> {
 public:
  static constexpr std::string_view kClass = "EquippedRifle";

  // The saved gun index read when created ("gunvalue").
  int savedGunIndex() const { return savedGun_; }

  void onCreate() override;

 private:
  int savedGun_ = 0;
};

}  // namespace sniper
