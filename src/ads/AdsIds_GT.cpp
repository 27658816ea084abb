// Reads the ads ids from the settings file and hands them over with the
// author's banner choice.
#include "ads/AdsIds_GT.h"

#include "ads/AdsManager_GT.h"
#include "platform/core/Engine.h"

namespace sniper {

namespace {
std::optional<std::string> setting(const Settings& s, std::string_view key) {
  if (!s.has(key)) return std::nullopt;
  return s.getString(key);
}
}  // namespace

void AdsIds_GT::onCreate() {
  const Settings& settings = engine().settings();
  adAppId = setting(settings, "ads.app_id");
  adsBanner = setting(settings, "ads.banner_id");
  adsInterstitial = setting(settings, "ads.interstitial_id");
  rewardads = setting(settings, "ads.rewarded_id");

  AdsManager_GT::Shared& s = AdsManager_GT::shared(engine());
  s.bannerPosition = bannerPosition;
  s.bannerSize = bannerSize;
  s.appId = adAppId;
  // A missing unit id makes that kind of ad fail to load; the game goes on.
  s.bannerID = adsBanner.value_or("");
  s.interstitialID = adsInterstitial.value_or("");
  s.Rewardid = rewardads.value_or("");
}

}  // namespace sniper
