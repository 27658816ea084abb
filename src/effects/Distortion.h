// Distortion: the settings of the screen distortion effect, each one a
// parameter the post-processing volumes may override and blend. Registered
// with the stack as "Custom/Distortion", drawn by DistortionRenderer before
// the stack's own effects.
#pragma once

#include "platform/render/PostProcessing.h"

namespace sniper {

class Distortion : public PostProcessEffectSettings {
 public:
  static constexpr const char* kMenuName = "Custom/Distortion";
  // Adds the effect and its shaders; the content's registerScenes() calls it.
  static void registerEffect();

  FloatParameter Magnitude{1.f, 0.f, 1.f, "The magnitude in texels of distortion fx."};
  IntParameter DownScaleFactor{0, 0, 4, "The down-scale factor to apply to the generated texture."};
  BoolParameter DebugView{false, "Displays the Distortion Effects in debug view."};

  std::vector<ParameterOverride*> parameters() override {
    return {&Magnitude, &DownScaleFactor, &DebugView};
  }
};

}  // namespace sniper
