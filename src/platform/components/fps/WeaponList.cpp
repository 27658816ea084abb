// The player's weapon list: the equipped rifle at the start, weapon
// selection as a timed routine, and the weapon keys.
#include "platform/components/fps/WeaponList.h"

#include "platform/core/Engine.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/PlayerInputFields.h"
#include "platform/components/fps/Weapon.h"

namespace sniper {

// Keeps one weapon object active at a time and switches between them on the wheel, the next and
// previous buttons or the number keys. Input only picks a weapon number; a routine then puts the
// old weapon away, waits the switch time and activates the new one. While that wait runs no weapon
// is current and new selections are ignored, though the wheel is still tracked.
Weapon* WeaponList::weaponAt(int position) const {
  if (position < 0 || position >= int(weapons.size())) return nullptr;
  GameObject* o = weapons[std::size_t(position)].get();
  return o ? o->get<Weapon>() : nullptr;
}

// With duplicate numbers the first in the list wins; empty entries are skipped.
Weapon* WeaponList::findByNumber(int weaponNumber) const {
  for (const ObjRef& ref : weapons)
    if (GameObject* o = ref.get())
      if (Weapon* w = o->get<Weapon>(); w && w->weaponNumber == weaponNumber) return w;
  return nullptr;
}

Weapon* WeaponList::activeWeapon() const { return current_ < 0 ? nullptr : findByNumber(current_); }

void WeaponList::onStart() {
  if (!player) player = object().getInParent<FpsPlayer>();
  if (equippedWeapon >= 0) {
    firstWeapon = equippedWeapon;
    if (Weapon* w = weaponAt(equippedWeapon)) w->carried = true;
  }
  // Everything is switched off first, so whatever was left active beforehand, just the first
  // weapon ends up shown.
  for (const ObjRef& ref : weapons)
    if (GameObject* o = ref.get()) o->setActive(false);
  // The weapon in the player's hands is one he carries.
  if (Weapon* w = findByNumber(firstWeapon)) w->carried = true;
  selectNow(firstWeapon);
}

// An unknown number changes nothing, so current_ is set only to a weapon that was found.
void WeaponList::activate(int weaponNumber) {
  Weapon* w = findByNumber(weaponNumber);
  if (!w) return;
  current_ = weaponNumber;
  w->object().setActive(true);
}

// Immediate switch without the delay. Reselecting the active weapon does not turn it off and on,
// which would drop its reload.
void WeaponList::selectNow(int weaponNumber) {
  if (Weapon* old = activeWeapon(); old && old->weaponNumber != weaponNumber)
    old->object().setActive(false);
  current_ = -1;
  switching_ = false;
  activate(weaponNumber);
}

Routine WeaponList::selectWeapon(int weaponNumber, bool queueSwitch, bool noAmmoSwitch) {
  Weapon* target = findByNumber(weaponNumber);
  if (!target || !target->carried || weaponNumber == current_) co_return;
  // A magazine weapon with no rounds at all is refused unless noAmmoSwitch is true.
  if (!noAmmoSwitch && !target->doesNotReload && target->ammo + target->loaded <= 0) co_return;
  if (queueSwitch)
    while (Weapon* busy = activeWeapon()) {
      if (!busy->reloading) break;
      co_await nextFrame();
    }
  switching_ = true;
  if (Weapon* old = activeWeapon()) old->object().setActive(false);
  // Cleared after the old weapon is put away, since activeWeapon() finds it through this number.
  current_ = -1;
  co_await waitSeconds(switchTime);
  activate(weaponNumber);
  switching_ = false;
}

int WeaponList::nextCarried(int from, int step) const {
  const int n = int(weapons.size());
  for (int i = 1; i <= n; ++i) {
    // The second modulo keeps the position non-negative: with 3 weapons, from 0 and step -1, -1
    // becomes 2. The loop reaches i == n, so the starting position itself is tried last.
    int pos = ((from + step * i) % n + n) % n;
    if (Weapon* w = weaponAt(pos); w && w->carried) return w->weaponNumber;
  }
  return -1;
}

void WeaponList::onFrame() {
  FpsPlayer* p = player.get();
  PlayerInputFields* in = p ? p->input() : nullptr;
  if (!in) return;
  // The wheel steps once per turn, not once per frame it reads non-zero.
  const int wheel = in->mouseWheel > 0.f ? 1 : (in->mouseWheel < 0.f ? -1 : 0);
  const bool wheelStep = wheel != 0 && wheel != lastWheel_;
  // Stored before the early return below, so a wheel turn held through a switch does not count as
  // a new step afterwards.
  lastWheel_ = wheel;
  if (switching_ || weapons.empty()) return;
  int wanted = -1;
  int from = current_ < 0 ? 0 : current_;
  if (in->selectNextPress || (wheelStep && wheel > 0)) wanted = nextCarried(from, 1);
  if (in->selectPrevPress || (wheelStep && wheel < 0)) wanted = nextCarried(from, -1);
  // Number keys pick the n-th carried weapon (0 is the tenth).
  const bool keys[10] = {in->selectWeap1Press, in->selectWeap2Press, in->selectWeap3Press,
                         in->selectWeap4Press, in->selectWeap5Press, in->selectWeap6Press,
                         in->selectWeap7Press, in->selectWeap8Press, in->selectWeap9Press,
                         in->selectWeap0Press};
  for (int k = 0; k < 10; ++k) {
    if (!keys[k]) continue;
    // Counts carried weapons only: with positions 0, 2 and 3 carried, key 2 (k = 1) picks position
    // 2.
    int seen = 0;
    for (int pos = 0; pos < int(weapons.size()); ++pos)
      if (Weapon* w = weaponAt(pos); w && w->carried && seen++ == k) wanted = w->weaponNumber;
  }
  if (wanted >= 0 && wanted != current_) startRoutine(selectWeapon(wanted, true, false));
}

}  // namespace sniper
