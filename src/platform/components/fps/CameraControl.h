// The main camera's control: holds the weapon root (whose children carry
// the player's weapon list), eases the field of view between the normal and
// the zoomed view in real time (so the zoom works in slow motion), lowers
// the eyes when crouched, lowers the rifle held in view out of sight while
// the view is zoomed (through a scope the shooter sees the target, not the
// rifle), plays the rifle's recoil kick (the view and the held rifle) and
// lets the scoped aim drift, steadied while the player holds his breath.
// Sits on the player rig's main camera object; the player drives it.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/components/fps/ScopeSway.h"

namespace sniper {

class Camera;
class FpsPlayer;
class WeaponList;

class CameraControl : public ScriptOf<CameraControl> {
 public:
  static constexpr std::string_view kClass = "CameraControl";

  ObjRef weaponRoot;
  Ref<FpsPlayer> player;
  // The arms and rifle held in view; lowered by `viewModelDrop` metres while
  // zoomed, over `zoomTime` of real time, and raised again after.
  ObjRef viewModel;
  float viewModelDrop = 0.4f;
  // Real seconds the field of view takes from normal to zoomed (0: at once).
  float zoomTime = 0.1f;
  float eyeMoveSpeed = 4.f;  // metres per second when crouching / standing
  float kickRecovery = 8.f;  // degrees per second
  // Metres the held rifle jumps back per degree of kick: the recoil seen.
  float kickBack = 0.025f;

  void setTargetFov(float fov);
  float targetFov() const { return targetFov_; }
  void setEyeHeight(float h) { eyeHeight_ = h; }
  // Pitches the view up by `degrees`, recovering over time.
  void kick(float degrees) { kick_ += degrees; }
  float kickOffset() const { return kick_; }
  // How far the camera looks away from where the player points it,
  // (yaw, pitch) degrees: the drift less the kick.
  Vec2 aimOffset() const { return {sway_.offset().x, sway_.offset().y - kick_}; }
  const ScopeSway& sway() const { return sway_; }
  ScopeSway& sway() { return sway_; }
  // The weapon list found among the weapon root's children.
  WeaponList* weaponList() const;
  // Places the camera now: the player's pitch less the kick, at eye height.
  void apply();

  void onStart() override;
  void onFrame() override;

 private:
  float targetFov_ = 60.f;
  float fovSpeed_ = 0.f;
  bool targetSet_ = false;
  float eyeHeight_ = 1.6f;
  float kick_ = 0.f;
  Vec3 viewModelRest_{0.f};
  ScopeSway sway_;
};

}  // namespace sniper
