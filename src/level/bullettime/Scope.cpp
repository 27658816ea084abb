// Scope: field of view, the scope flag and the zoom fraction.
#include "level/bullettime/Scope.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sniper {

void Scope::onCreate() { animator = object().get<Animator>(); }

void Scope::SetScopeFlag(bool on) { animator->setBool(SCOPE, on); }

void Scope::ChangeScopeFOV(float delta) {
  Camera& cam = *scopeCamera;
  float fov = cam.fieldOfView + static_cast<float>(world().clock().delta) * delta * scopeFOVChangeSpeed;
  // Lower limit first, as a clamp does, so swapped limits still give a value.
  if (fov < minScopeFOV) fov = minScopeFOV;
  else if (fov > maxScopeFOV) fov = maxScopeFOV;
  cam.fieldOfView = fov;
}

void Scope::ResetScopeFOV() { scopeCamera->fieldOfView = maxScopeFOV; }

void Scope::EnableScreenEffects() {
  if (GameObject* v = screenEffectVolume.get()) v->setActive(true);
}

void Scope::DisableScreenEffects() {
  if (GameObject* v = screenEffectVolume.get()) v->setActive(false);
}

float Scope::GetZoomPrc() const {
  const float range = std::fabs(maxScopeFOV - minScopeFOV);
  // No zoom range: the view is as wide as it gets, so the look is at full speed.
  if (range == 0.f) return 1.f;
  return (scopeCamera->fieldOfView - minScopeFOV) / range;
}

}  // namespace sniper
