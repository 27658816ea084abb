// DistortionRenderer: the full-screen pass of the distortion effect. Per
// camera and frame it draws the registered emitters into a two-channel
// offset texture (or, in debug view, straight into the picture) and then
// copies the picture to its destination shifted by those offsets.
#pragma once

#include "effects/Distortion.h"
#include "platform/render/Materials.h"
#include "platform/render/PostProcessing.h"

namespace sniper {

class DistortionRenderer : public PostProcessEffectRendererOf<Distortion> {
 public:
  static constexpr const char* kShaderName = "Hidden/Custom/Distortion";
  static constexpr const char* kEmitterShaderName = "Custom/DistortionEmitter";
  // Adds the pass's two shaders (Distortion::registerEffect calls it).
  static void registerShaders();

  int _globalDistortionTexID = -1;            // "_GlobalDistortionTex"
  const Shader* _distortionShader = nullptr;  // kShaderName

  void init() override;
  // Emitters test themselves against the scene's depth.
  DepthTextureMode cameraFlags() const override { return DepthTextureMode::Depth; }
  void render(PostProcessRenderContext& context) override;
};

}  // namespace sniper
