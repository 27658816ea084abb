// A virtual camera: a placement the camera brain can show, with a lens, a
// priority and an optional look-at target; it draws nothing itself.
// Owned by its object; joins the CameraRig while enabled and active.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

// Each activation is stamped, so among cameras of equal priority the one
// that came on last is live.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 60.f;  // vertical, degrees
  ObjRef lookAt;             // aimed at every frame while set

  // The orientation it shows now: towards the look-at target when there is
  // one (and it is not on top of it), otherwise its object's own.
  Quat aim() const;
  // Turns its object to aim() (the rig's late step).
  void applyAim();
  // Stamp of the latest activation; greater is later.
  std::uint64_t activation() const { return activation_; }

  void onEnable() override;
  void onDisable() override;

 private:
  std::uint64_t activation_ = 0;
};

}  // namespace sniper
