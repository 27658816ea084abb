// Registers the distortion effect and its shaders with the post-processing stack.
#include "effects/Distortion.h"

#include "effects/DistortionRenderer.h"

namespace sniper {

void Distortion::registerEffect() {
  PostProcessEffects::add<Distortion, DistortionRenderer>(kMenuName, InjectionPoint::BeforeStack);
  DistortionRenderer::registerShaders();
}

}  // namespace sniper
