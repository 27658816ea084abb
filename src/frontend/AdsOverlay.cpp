// Banner strips and the full-screen ad placeholder of the ads stand-in.
#include "frontend/AdsOverlay.h"

#include <cmath>
#include <string>

#include "frontend/UiPainter.h"

namespace sniper {
namespace adsoverlay {

// Paints the banners in list order, so a later one covers an earlier one, just as bannerAt tests
// the last first. A full-screen ad is painted after them on an opaque ground and hides them all.
void draw(UiPainter& painter, const std::optional<AdOnScreen>& showing,
          const std::vector<BannerOnScreen>& banners, int screenWidth, int screenHeight) {
  for (const BannerOnScreen& b : banners) {
    const ScreenRect r = bannerRect(b, screenWidth, screenHeight);
    painter.rect(r, Color{0.93f, 0.93f, 0.9f, 1.f});
    painter.outline(r, 2.f, Color{0.4f, 0.4f, 0.4f, 1.f});
    // Text takes 40% of the strip's height up to a cap: a 50-pixel strip gives 20, a 100-pixel one
    // 28.
    painter.text("AD BANNER (stand-in)", r, std::min(r.h * 0.4f, 28.f), Color{0.2f, 0.2f, 0.2f, 1.f});
  }
  if (!showing) return;
  const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  painter.rect(ScreenRect{0.f, 0.f, sw, sh}, Color{0.05f, 0.05f, 0.07f, 1.f});
  const char* kind = showing->format == AdFormat::Rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
  painter.text(kind, ScreenRect{0.f, sh * 0.5f, sw, sh * 0.15f}, sh * 0.07f, Color{1.f, 1.f, 1.f, 1.f});
  // Rounds up, so 4.2 seconds reads as 5 and 0 appears only once no time is left; negative time
  // also reads as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, showing->secondsLeft)));
  painter.text("stand-in, closes in " + std::to_string(seconds) + " s",
               ScreenRect{0.f, sh * 0.38f, sw, sh * 0.1f}, sh * 0.035f, Color{0.75f, 0.75f, 0.8f, 1.f});
}

}  // namespace adsoverlay

}  // namespace sniper
