// Scope: the rifle scope's zoom and look. The scroll wheel narrows or widens
// the scope camera's field of view between `minScopeFOV` and `maxScopeFOV`;
// the animator's "Scope" boolean shows the scope; the screen-effect volume
// is switched by the scope's animation (not by this code). The zoom
// fraction is 0 at the narrowest view and 1 at the widest; a scope whose
// limits are equal has no zoom range and counts as widest.
#pragma once

#include "platform/core/Animation.h"
#include "platform/core/Component.h"
#include "platform/render/Rendering.h"

namespace sniper {

class Scope : public ScriptOf<Scope> {
 public:
  static constexpr std::string_view kClass = "Scope";
  static void describe(Operations<Scope>& ops) {
    ops("SetScopeFlag", &Scope::SetScopeFlag);
    ops("ChangeScopeFOV", &Scope::ChangeScopeFOV);
    ops("ResetScopeFOV", &Scope::ResetScopeFOV);
    ops("EnableScreenEffects", &Scope::EnableScreenEffects);
    ops("DisableScreenEffects", &Scope::DisableScreenEffects);
  }

  static constexpr std::string_view SCOPE = "Scope";

  // Author-set.
  ObjRef screenEffectVolume;
  Ref<Camera> scopeCamera;
  float minScopeFOV = 10.f;          // degrees
  float maxScopeFOV = 60.f;          // degrees
  float scopeFOVChangeSpeed = 1.f;   // degrees per second per scroll unit

  // Found on the same object when the script is created.
  Ref<Animator> animator;

  void SetScopeFlag(bool on);
  void ChangeScopeFOV(float delta);
  void ResetScopeFOV();
  void EnableScreenEffects();
  void DisableScreenEffects();
  float GetZoomPrc() const;

  void onCreate() override;
};

}  // namespace sniper
