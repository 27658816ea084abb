// The game's ad manager: owns the current banner, interstitial and rewarded
// video of the ads service and offers the static operations the ad trigger
// scripts call. Its shared state lives once per Engine (no globals), so a test
// that builds many engines never sees another's manager or handles.
// Single instance, first wins: a manager created while another is registered
// destroys its own object; the registered one survives scene loads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/BannerPosition.h"
#include "ads/BannerSize.h"
#include "platform/components/ads/AdsService.h"
#include "platform/core/Component.h"

namespace sniper {

class AdsManager_GT : public ScriptOf<AdsManager_GT> {
 public:
  static constexpr std::string_view kClass = "AdsManager_GT";
  // Also reachable by name, for scene buttons and scenarios.
  static void describe(Operations<AdsManager_GT>& ops) {
    ops("RequestBanner", &AdsManager_GT::requestBannerOp);
    ops("RequestInterstitial", &AdsManager_GT::requestInterstitialOp);
    ops("ShowInterstitial", &AdsManager_GT::showInterstitialOp);
    ops("Loadvideoads", &AdsManager_GT::loadvideoadsOp);
    ops("Showvideoads", &AdsManager_GT::showvideoadsOp);
    ops("HideBanner", &AdsManager_GT::hideBannerOp);
    ops("DestroyBanner", &AdsManager_GT::destroyBannerOp);
  }

  // The manager's shared state, one per Engine (made on first use).
  struct Shared {
    explicit Shared(Engine&) {}
    Ref<AdsManager_GT> _instance;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::string bannerID;
    std::string interstitialID;
    // Absent: the service is not initialised (an empty id counts as present).
    std::optional<std::string> appId;
    std::string Rewardid;
    // A video was put on screen by the last Showvideoads (not: was watched).
    bool check = false;
    std::shared_ptr<RewardedAd> Myrewardads;
    BannerSize bannerSize = BannerSize::Banner;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    AdSize adSize = AdSize::banner();
    AdPosition adPosition = AdPosition::Top;
  };
  static Shared& shared(Engine& engine);

  // The registered manager; else the first one in the scene, then registered.
  static AdsManager_GT* Instance(Engine& engine);

  static void RequestBanner(Engine& engine);
  static void RequestInterstitial(Engine& engine);
  static bool IsInterstitialReady(Engine& engine);
  static void ShowInterstitial(Engine& engine);
  static void Loadvideoads(Engine& engine);
  // Shows a loaded video at once (check true, time scale 1), or starts a
  // load for the next try (check false). Never waits for the video's end.
  static void Showvideoads(Engine& engine);
  static void HideBanner(Engine& engine);
  static void DestroyBanner(Engine& engine);

  static void HandleAdLoaded(Engine& engine);
  static void HandleAdFailedToLoad(Engine& engine);
  static void HandleAdOpened(Engine& engine);
  static void HandleAdClosed(Engine& engine);
  static void HandleInterstitialLoaded(Engine& engine);
  static void HandleInterstitialFailedToLoad(Engine& engine);
  static void HandleInterstitialOpened(Engine& engine);
  static void HandleInterstitialClosed(Engine& engine);

  void onCreate() override;
  void onStart() override;

 private:
  void requestBannerOp() { RequestBanner(engine()); }
  void requestInterstitialOp() { RequestInterstitial(engine()); }
  void showInterstitialOp() { ShowInterstitial(engine()); }
  void loadvideoadsOp() { Loadvideoads(engine()); }
  void showvideoadsOp() { Showvideoads(engine()); }
  void hideBannerOp() { HideBanner(engine()); }
  void destroyBannerOp() { DestroyBanner(engine()); }
};

}  // namespace sniper
