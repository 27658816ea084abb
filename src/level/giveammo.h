// giveammo: finds the rifle equipped in the gun shop among the player's
// weapons, shows the out-of-ammunition panel when the rifle is empty and
// refills it when the player takes the refill offer.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class AmmoDisplay;
class Weapon;
class WeaponList;

class giveammo : public ScriptOf<giveammo> {
 public:
  static constexpr std::string_view kClass = "giveammo";
  static void describe(Operations<giveammo>& ops) {
    ops("givegunammo", &giveammo::givegunammo);
    ops("makecheckfalse", &giveammo::makecheckfalse);
  }

  ObjRef ammofailscreen;
  Ref<AmmoDisplay> ammovalue;
  bool failcheck = false;
  ObjRef weaponObj;
  Ref<Weapon> EquippedWeaponComponent;
  Ref<WeaponList> WeaponListComponent;
  std::int32_t weaponNumber = 0;
  std::int32_t ammoToAdd = 30;
  std::int32_t gunvaluevalue = 0;

  void givegunammo();
  void makecheckfalse() { failcheck = false; }

  void onStart() override;
  void onFrame() override;
};

}  // namespace sniper
