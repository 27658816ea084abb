// The banner positions the scene's author picks from. The game numbers them
// bottom first; the ads service numbers its own top first, so the manager
// maps them by name, never by number.
#pragma once

#include <cstdint>

namespace sniper {

enum class BannerPosition : std::int32_t {
  Bottom = 0,
  Top = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

}  // namespace sniper
