// What the offline ads stand-in puts on screen: its banners as plain strips
// at their position and size, and an interstitial or rewarded video as a
// full-screen placeholder with the seconds until it closes itself. While a
// placeholder is up it takes every press; a press on a banner is a tap on
// it. Layout and hit tests are inline plain maths, so the tests need no
// window; only the drawing lives in the .cpp.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/components/ads/AdsService.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

class UiPainter;

namespace adsoverlay {

// A banner's rectangle in screen pixels (origin at the bottom left). Ad
// sizes are density-independent pixels, one per screen pixel up to a
// 720-pixel short side and growing with larger screens, so a banner stays
// a strip on a desktop window and keeps its share of a phone's screen.
inline ScreenRect bannerRect(const BannerOnScreen& banner, int screenWidth, int screenHeight) {
  const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  const float density = std::max(1.f, std::min(sw, sh) / 720.f);
  const float w = banner.size.fullWidth ? sw : std::min(sw, static_cast<float>(banner.size.width) * density);
  const float h = std::min(sh, static_cast<float>(banner.size.height) * density);
  const float centreX = (sw - w) * 0.5f, right = sw - w, top = sh - h;
  switch (banner.position) {
    case AdPosition::Top: return {centreX, top, w, h};
    case AdPosition::Bottom: return {centreX, 0.f, w, h};
    case AdPosition::TopLeft: return {0.f, top, w, h};
    case AdPosition::TopRight: return {right, top, w, h};
    case AdPosition::BottomLeft: return {0.f, 0.f, w, h};
    case AdPosition::BottomRight: return {right, 0.f, w, h};
    case AdPosition::Center: return {centreX, (sh - h) * 0.5f, w, h};
  }
  return {centreX, 0.f, w, h};
}

// The banner under `p`, the last drawn first.
inline std::optional<std::size_t> bannerAt(const std::vector<BannerOnScreen>& banners, Vec2 p,
                                           int screenWidth, int screenHeight) {
  for (std::size_t i = banners.size(); i-- > 0;)
    if (bannerRect(banners[i], screenWidth, screenHeight).contains(p)) return i;
  return std::nullopt;
}

void draw(UiPainter& painter, const std::optional<AdOnScreen>& showing,
          const std::vector<BannerOnScreen>& banners, int screenWidth, int screenHeight);

}  // namespace adsoverlay

// A press at `p`: true when the ads took it (a placeholder is up, or a
// shown banner was tapped, which the service is told of).
inline bool adsTakePress(AdsService& ads, Vec2 p, int screenWidth, int screenHeight,
                         bool bannersShown = true) {
  if (ads.showing()) return true;
  if (!bannersShown) return false;
  if (auto i = adsoverlay::bannerAt(ads.banners(), p, screenWidth, screenHeight)) {
    ads.tapBanner(*i);
    return true;
  }
  return false;
}

}  // namespace sniper
