// DistortionManager: the list of active distortion emitters, in the order
// they registered, and the draws of them that the distortion pass records.
// One per engine (the game runs one engine), made on first access and kept
// for the engine's life. Holds weak handles, so a destroyed emitter can
// never be drawn.
#pragma once

#include <vector>

#include "platform/core/Handle.h"

namespace sniper {

class CommandBuffer;
class DistortionEffect;
class Engine;

class DistortionManager {
 public:
  explicit DistortionManager(Engine&) {}
  static DistortionManager& Instance(Engine& engine);

  // Appends; an effect registered twice is listed twice.
  void Register(DistortionEffect& effect);
  // Removes the first occurrence, if any.
  void Deregister(DistortionEffect& effect);
  // A draw of each listed emitter's renderer with its material: first
  // sub-mesh, every shader pass.
  void PopulateCommandBuffer(CommandBuffer& commandBuffer);

  const std::vector<Ref<DistortionEffect>>& effects() const { return _distortionEffects; }

 private:
  std::vector<Ref<DistortionEffect>> _distortionEffects;
};

}  // namespace sniper
