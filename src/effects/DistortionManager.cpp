// Emitter list and the emitter draws.
#include "effects/DistortionManager.h"

#include <algorithm>

#include "effects/DistortionEffect.h"
#include "platform/core/Engine.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Rendering.h"

namespace sniper {

DistortionManager& DistortionManager::Instance(Engine& engine) {
  return engine.service<DistortionManager>();
}

// DistortionEffect::onEnable calls this after setting Renderer and Material, so both are in place
// before a draw can read them.
void DistortionManager::Register(DistortionEffect& effect) {
  _distortionEffects.emplace_back(&effect);
}

// Compares handles, not emitter contents. Erasing keeps the remaining emitters in registration
// order, and an effect that is not listed changes nothing.
void DistortionManager::Deregister(DistortionEffect& effect) {
  auto it = std::find(_distortionEffects.begin(), _distortionEffects.end(), Ref<DistortionEffect>(&effect));
  if (it != _distortionEffects.end()) _distortionEffects.erase(it);
}

void DistortionManager::PopulateCommandBuffer(CommandBuffer& commandBuffer) {
  const std::size_t count = _distortionEffects.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Null once the emitter is destroyed; such an entry is skipped here and stays in the list.
    DistortionEffect* effect = _distortionEffects[i].get();
    // An emitter without a renderer has nothing to draw.
    MeshRenderer* renderer = effect ? effect->Renderer.get() : nullptr;
    if (renderer) commandBuffer.drawRenderer(*renderer, effect->Material, 0, -1);
  }
}

}  // namespace sniper
