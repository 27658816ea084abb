// The distortion pass, and the registration of its shaders.
#include "effects/DistortionRenderer.h"

#include <algorithm>

#include "effects/DistortionManager.h"
#include "effects/DistortionShader.h"

namespace sniper {

// Must run before init(), which looks the pass's shader up by name. Each shader has a single pass,
// hence the pass index 0 in render().
void DistortionRenderer::registerShaders() {
  Shaders::add(Shader{kShaderName, {{kFullscreenTriangleVertexShader, kDistortionFragmentShader}}});
  Shaders::add(Shader{kEmitterShaderName,
                      {{kDistortionEmitterVertexShader, kDistortionEmitterFragmentShader}}});
}

void DistortionRenderer::init() {
  _globalDistortionTexID = ShaderProperty::toId("_GlobalDistortionTex");
  _distortionShader = Shaders::find(kShaderName);
}

void DistortionRenderer::render(PostProcessRenderContext& context) {
  CommandBuffer& cmd = context.command;
  if (!_distortionShader) {  // never registered: pass the picture through
    cmd.blitFullscreenTriangle(context.source, context.destination, nullptr, 0);
    return;
  }
  const Distortion& s = settings();
  PropertySheet& sheet = context.propertySheets.get(*_distortionShader);
  sheet.setFloat("_Magnitude", s.Magnitude.value);

  // Debug view skips this block, so the emitters go to whichever target is already bound.
  if (!s.DebugView.value) {
    // Kept to the setting's range: a shift outside 0..31 bits is undefined.
    const int shift = std::clamp(s.DownScaleFactor.value, s.DownScaleFactor.min, s.DownScaleFactor.max);
    // Each step of the shift halves both sides: 1920 by 1080 with a factor of 2 gives 480 by 270,
    // and 0 keeps full size. Float channels are needed because offsets are signed and counted in
    // texels.
    cmd.getTemporaryRT(_globalDistortionTexID, context.width >> shift, context.height >> shift, 0,
                       FilterMode::Bilinear, RenderTextureFormat::RGFloat);
    cmd.setRenderTarget(RenderTargetId::temporary(_globalDistortionTexID));
    // Zero means no shift, so pixels no emitter covers keep their place, and overlapping emitters
    // add up from a known start.
    cmd.clearRenderTarget(false, true, Color{0.f, 0.f, 0.f, 0.f});
  }
  // Recorded before the blit, whose shader samples the offsets these draws write.
  DistortionManager::Instance(context.engine).PopulateCommandBuffer(cmd);
  cmd.blitFullscreenTriangle(context.source, context.destination, &sheet, 0);
}

}  // namespace sniper
