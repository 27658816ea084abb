// PlayerShootingController: the rig's trigger and scope toggle. The
// secondary pointer button raises and lowers the scope, the wheel zooms,
// and the primary button fires, through the scope only. On a touch screen
// the touch layer's "Scope" button, pinch ("Scope Zoom") and "Fire" button
// do the same (a press and release inside one frame still counts). A shot at an enemy
// closer than `minDistanceToPlayAnimation` drops it at once; from that
// distance on, a bullet flies and the bullet-time film starts. Shots at
// anything else do nothing. Its object is off while a film runs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace sniper {

class BulletTimeController;
class Scope;

class PlayerShootingController : public ScriptOf<PlayerShootingController> {
 public:
  static constexpr std::string_view kClass = "PlayerShootingController";

  // Names of the on-screen controls in the touch layer.
  static constexpr std::string_view FIRE_BUTTON = "Fire";
  static constexpr std::string_view SCOPE_BUTTON = "Scope";
  static constexpr std::string_view ZOOM_AXIS = "Scope Zoom";

  // Author-set.
  Ref<BulletTimeController> bulletTimeController;
  TemplateRef bulletTemplate;   // root carries a Bullet
  ObjRef bulletSpawnTransform;  // the muzzle
  Ref<Scope> scope;
  float shootingForce = 0.f;               // bullet speed, units per second
  float minDistanceToPlayAnimation = 0.f;  // world units from the muzzle

  // Runtime.
  bool isScopeEnabled = false;
  float scrollInput = 0.f;
  bool isShooting = false;
  bool wasScopeOn = false;

  void onFrame() override;

 private:
  void Shoot();
};

}  // namespace sniper
