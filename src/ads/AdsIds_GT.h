// The ad manager's configuration: the banner's size and position as the
// scene's author chose them, and the service's app id and the three ad unit
// ids, which are build settings read from the settings file ("ads.app_id",
// "ads.banner_id", "ads.interstitial_id", "ads.rewarded_id"), never written
// in code. Hands everything to the manager's shared state when created, so
// a manager in the same scene finds the values when it starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/BannerPosition.h"
#include "ads/BannerSize.h"
#include "platform/core/Component.h"

namespace sniper {

class AdsIds_GT : public ScriptOf<AdsIds_GT> {
 public:
  static constexpr std::string_view kClass = "AdsIds_GT";

  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  // From the settings file; absent when the file has no such key.
  std::optional<std::string> adAppId;
  std::optional<std::string> adsBanner;
  std::optional<std::string> adsInterstitial;
  std::optional<std::string> rewardads;

  void onCreate() override;
};

}  // namespace sniper
