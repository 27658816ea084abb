// Dolly cart: position along its path in game time.
#include "platform/components/camera/DollyCart.h"

#include "platform/core/Engine.h"
#include "platform/components/camera/CameraRig.h"
#include "platform/components/camera/SmoothPath.h"

namespace sniper {

void DollyCart::advance(double gameSeconds) {
  // Checked before the position changes, so a cart that has no path yet does not build up distance
  // and jump when it gets one.
  SmoothPath* p = path.get();
  if (!p) return;
  position += speed * static_cast<float>(gameSeconds);
  place();
}

void DollyCart::place() {
  SmoothPath* p = path.get();
  if (!p) return;
  // Clamping and wrapping work on distances, so the position is converted first whatever its
  // units. On a path of length 20, a distance of 23 becomes 20 when open and 3 when looped.
  const float d = standardizeDistance(p->table(), p->looped(), p->toDistance(position, units));
  // Stored back in the cart's own units, so the position cannot run on past the end.
  position = p->fromDistance(d, units);
  object().setPosition(p->positionAt(d));
  object().setRotation(p->rotationAt(d));
}

void DollyCart::onEnable() { engine().service<CameraRig>().enlist(*this); }

void DollyCart::onDisable() {
  if (auto* rig = engine().findService<CameraRig>()) rig->delist(*this);
}

}  // namespace sniper
