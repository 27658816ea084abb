// Fits an orthographic camera's view size to the two screen widths the game
// knows (2160 and 1920 pixels); any other width keeps the authored size.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/Rendering.h"

namespace sniper {

class cameraresolution : public ScriptOf<cameraresolution> {
 public:
  static constexpr std::string_view kClass = "cameraresolution";

  Ref<Camera> cam;

  void onStart() override;
};

}  // namespace sniper
