// Empty-rifle check and the ammunition refill.
#include "level/giveammo.h"

#include <algorithm>

#include "level/EquippedRifle.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturate.h"
#include "platform/render/Rendering.h"
#include "platform/components/fps/AmmoDisplay.h"
#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/Weapon.h"
#include "platform/components/fps/WeaponList.h"
#include "state/SavedState.h"

namespace sniper {

// Resolves the saved gun choice to a weapon once at the start, then watches the ammunition display
// each frame and refills that weapon on request. If the camera, list or matching weapon is not
// found, the weapon reference stays empty, and a refill then only resumes time and closes the
// panel.
void giveammo::onStart() {
  gunvaluevalue = SavedState(engine().store()).gunvalue();
  weaponNumber = addSaturated(gunvaluevalue, kShopRifleFirst);
  CameraControl* camera = nullptr;
  for (CameraControl* c : world().findAll<CameraControl>()) {
    if (GameObject* o = &c->object(); o->get<Camera>() && o->get<Camera>()->isMain) {
      camera = c;
      break;
    }
  }
  if (!camera) camera = world().findFirst<CameraControl>();
  if (!camera) return;
  weaponObj = camera->weaponRoot;
  WeaponListComponent = camera->weaponList();
  WeaponList* list = WeaponListComponent.get();
  if (!list) return;
  // Until a number matches, weaponObj keeps the camera's weapon root set above.
  for (const ObjRef& w : list->weapons) {
    GameObject* o = w.get();
    Weapon* weapon = o ? o->get<Weapon>() : nullptr;
    if (weapon && weapon->weaponNumber == weaponNumber) {
      weaponObj = w;
      EquippedWeaponComponent = weapon;
      break;
    }
  }
}

void giveammo::onFrame() {
  AmmoDisplay* display = ammovalue.get();
  // Both counts must be zero, and failcheck lets the panel open once per shortage, not in each
  // frame.
  if (display && display->shownLoaded == 0 && display->shownReserve == 0 && !failcheck) {
    failcheck = true;
    if (GameObject* panel = ammofailscreen.get()) panel->setActive(true);
  }
}

void giveammo::givegunammo() {
  world().setTimeScale(1.0);
  if (GameObject* panel = ammofailscreen.get()) panel->setActive(false);
  // The check stays latched for a delay of 2, so a display still showing zero does not reopen the
  // panel straight after the refill.
  invoke("makecheckfalse", 2.0);
  Weapon* weapon = EquippedWeaponComponent.get();
  if (!weapon || weapon->ammo >= weapon->maxAmmo) return;
  // The sum is capped at the maximum: 10 rounds plus 30 with a maximum of 35 gives 35.
  weapon->ammo = std::min(addSaturated(weapon->ammo, ammoToAdd), weapon->maxAmmo);
  if (!weapon->reloading && !weapon->carried && !weapon->doesNotReload) {
    weapon->carried = true;
    if (WeaponList* list = WeaponListComponent.get())
      list->startRoutine(list->selectWeapon(weaponNumber, false, false));
  }
}

}  // namespace sniper
