// Quality level selection.
#include "platform/render/Rendering.h"

#include <algorithm>

namespace sniper {

void RenderSettings::setQualityLevel(int level) {
  quality_ = std::clamp(level, 0, static_cast<int>(levels_.size()) - 1);
}

}  // namespace sniper
