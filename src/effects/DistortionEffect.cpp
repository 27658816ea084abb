// Emitter registration on activation and deactivation.
#include "effects/DistortionEffect.h"

#include "effects/DistortionManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"

namespace sniper {

void DistortionEffect::onEnable() {
  Renderer = object().get<MeshRenderer>();
  if (MeshRenderer* r = Renderer.get()) {
    r->setEnabled(false);
    Material = r->material;
  }
  DistortionManager::Instance(engine()).Register(*this);
}

void DistortionEffect::onDisable() {
  // The engine may be tearing down: only use a manager that exists.
  if (auto* manager = engine().findService<DistortionManager>()) manager->Deregister(*this);
}

}  // namespace sniper
