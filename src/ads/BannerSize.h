// The banner sizes the scene's author picks from for the ad manager; the
// manager turns the choice into the ads service's size when it starts.
#pragma once

#include <cstdint>

namespace sniper {

enum class BannerSize : std::int32_t {
  Banner = 0,           // 320 x 50
  SmartBanner = 1,      // full screen width, height by the service
  MediumRectangle = 2,  // 300 x 250
  IABBanner = 3,        // 468 x 60
  Leaderboard = 4,      // 728 x 90
};

}  // namespace sniper
