// Registers the distortion effect with the post-processing stack.
#include "effects/Distortion.h"

#include "effects/DistortionRenderer.h"

namespace sniper {

SNIPER_POST_EFFECT(Distortion, DistortionRenderer, Distortion::kMenuName, InjectionPoint::BeforeStack);

}  // namespace sniper
