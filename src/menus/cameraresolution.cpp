// View size by screen width.
#include "menus/cameraresolution.h"

#include <string>

#include "platform/core/Engine.h"

namespace sniper {

// Picks the view size once at start from the screen width, which is logged first, even when no
// camera is set.
void cameraresolution::onStart() {
  const int width = engine().service<RenderSettings>().screenWidth;
  engine().log().info(std::to_string(width));
  Camera* c = cam.get();
  if (!c) return;
  if (width == 2160) c->orthographicSize = 12.16f;
  else if (width == 1920) c->orthographicSize = 10.92f;
}

}  // namespace sniper
