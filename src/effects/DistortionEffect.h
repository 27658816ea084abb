// DistortionEffect: makes its object a distortion emitter. While the object
// is active the emitter is listed with the DistortionManager and its
// renderer is switched off, so it is drawn only into the offset texture of
// the distortion pass, with the renderer's shared material.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace sniper {

class MeshRenderer;

class DistortionEffect : public Component {
 public:
  Ref<MeshRenderer> Renderer;  // the renderer on the same object
  std::string Material;        // that renderer's shared material

  void onEnable() override;
  void onDisable() override;
};

}  // namespace sniper
