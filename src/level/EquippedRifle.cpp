// The equipped shop rifle handed to the weapon list.
#include "level/EquippedRifle.h"

#include "platform/components/fps/WeaponList.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

int shopRifleWeapon(int gunIndex) {
  return gunIndex >= 0 && gunIndex < keys::gunCount ? kShopRifleFirst + gunIndex : -1;
}

void EquippedRifle::onCreate() {
  savedGun_ = SavedState(engine().store()).gunvalue();
  if (WeaponList* list = object().get<WeaponList>()) list->equippedWeapon = shopRifleWeapon(savedGun_);
}

}  // namespace sniper
