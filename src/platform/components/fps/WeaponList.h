// The player's weapon list: weapons in order (position i holds the object
// of weapon number i), the first weapon held when the mission begins, and
// the weapon selection routine. When it starts it applies the equipped
// weapon, when one is set: it becomes the first weapon and is carried (the
// game's level scripts set it from the gun shop's choice).
// Also reads the select-next / select-previous / number-key input. Sits on
// a child of the camera control's weapon root; the weapon objects are its
// children.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace sniper {

class FpsPlayer;
class Weapon;

class WeaponList : public ScriptOf<WeaponList> {
 public:
  static constexpr std::string_view kClass = "WeaponList";

  std::vector<ObjRef> weapons;  // ordered; each carries a Weapon
  int firstWeapon = 0;          // weapon number held at the start
  int equippedWeapon = -1;      // replaces firstWeapon at the start; -1: none
  float switchTime = 0.3f;      // game seconds between putting away and drawing
  Ref<FpsPlayer> player;

  // Weapon number of the active weapon, -1 while none.
  int currentWeapon() const { return current_; }
  Weapon* activeWeapon() const;
  Weapon* weaponAt(int position) const;
  Weapon* findByNumber(int weaponNumber) const;
  bool switching() const { return switching_; }

  // Makes the weapon with `weaponNumber` the active weapon: puts the current
  // one away, waits switchTime and draws the new one (which must be
  // carried). `queueSwitch` waits for a running reload to end first;
  // `noAmmoSwitch` allows drawing a weapon with no rounds at all. Run it
  // with startRoutine on this list.
  Routine selectWeapon(int weaponNumber, bool queueSwitch, bool noAmmoSwitch);
  // Activates a weapon at once (start of the mission, tests).
  void selectNow(int weaponNumber);

  void onStart() override;
  void onFrame() override;

 private:
  void activate(int weaponNumber);
  int nextCarried(int from, int step) const;
  int current_ = -1;
  bool switching_ = false;
  int lastWheel_ = 0;
};

}  // namespace sniper
