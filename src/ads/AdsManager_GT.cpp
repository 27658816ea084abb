// First-wins registration, the start-up requests and the static operations
// over the ads service's handles.
#include "ads/AdsManager_GT.h"

#include "platform/core/Engine.h"

namespace sniper {

namespace {
AdsService& ads(Engine& e) { return e.service<AdsService>(); }

// Same name, different number: the service puts its top position first.
std::optional<AdPosition> servicePosition(BannerPosition p) {
  switch (p) {
    case BannerPosition::Bottom: return AdPosition::Bottom;
    case BannerPosition::Top: return AdPosition::Top;
    case BannerPosition::TopLeft: return AdPosition::TopLeft;
    case BannerPosition::TopRight: return AdPosition::TopRight;
    case BannerPosition::BottomLeft: return AdPosition::BottomLeft;
    case BannerPosition::BottomRight: return AdPosition::BottomRight;
    case BannerPosition::Center: return AdPosition::Center;
  }
  // Reached only by a value outside the listed enumerators, such as a number cast to the enum; the
  // caller then keeps its current position.
  return std::nullopt;
}

std::optional<AdSize> serviceSize(BannerSize s) {
  switch (s) {
    case BannerSize::Banner: return AdSize::banner();
    case BannerSize::SmartBanner: return AdSize::smartBanner();
    case BannerSize::MediumRectangle: return AdSize::mediumRectangle();
    case BannerSize::IABBanner: return AdSize::iabBanner();
    case BannerSize::Leaderboard: return AdSize::leaderboard();
  }
  return std::nullopt;
}
}  // namespace

// The state is an engine service rather than manager members, so the static operations work on it
// even when no manager object exists.
AdsManager_GT::Shared& AdsManager_GT::shared(Engine& engine) { return engine.service<Shared>(); }

// Returns the registered manager if there is one; otherwise searches the world and registers what
// it finds. The result is null when the world has none, and the next call searches again.
AdsManager_GT* AdsManager_GT::Instance(Engine& engine) {
  Shared& s = shared(engine);
  if (AdsManager_GT* m = s._instance.get()) return m;
  AdsManager_GT* found = engine.world().findFirst<AdsManager_GT>();
  if (found) s._instance = Ref<AdsManager_GT>(found);
  return found;
}

void AdsManager_GT::onCreate() {
  Shared& s = shared(engine());
  AdsManager_GT* registered = s._instance.get();
  // Instance() may have registered this very object before its onCreate ran, so only a different
  // registered manager makes this one a duplicate.
  if (registered && registered != this) {
    world().destroyNow(object());
    // Leave at once: the object carrying this script has just been destroyed, and falling through
    // would replace the first manager's registration.
    return;
  }
  s._instance = Ref<AdsManager_GT>(this);
}

// Depends on the ids and banner choice already being in the shared state, which AdsIds_GT fills in
// its onCreate. The rewarded handle is only created here; Loadvideoads loads it.
void AdsManager_GT::onStart() {
  Engine& e = engine();
  Shared& s = shared(e);
  s.Myrewardads = ads(e).createRewarded(s.Rewardid);
  // Without an app id the service is not initialized, yet the requests below are still made.
  if (s.appId) ads(e).initialize(*s.appId, [] {});
  object().keepAcrossLoads();
  // Both conversions must precede RequestBanner, which reads adPosition and adSize, not the
  // author's enums. A value with no counterpart leaves the previous setting in place.
  if (auto p = servicePosition(s.bannerPosition)) s.adPosition = *p;
  if (auto z = serviceSize(s.bannerSize)) s.adSize = *z;
  RequestBanner(e);
  RequestInterstitial(e);
  s.bannerSize = BannerSize::SmartBanner;
}

void AdsManager_GT::RequestBanner(Engine& engine) {
  Shared& s = shared(engine);
  // The previous banner is left as it is; only the handle moves on.
  s.bannerView = ads(engine).createBanner(s.bannerID, s.adSize, s.adPosition);
  // The callbacks capture just the engine pointer and call static handlers, so they don't rely on
  // a manager object, but the engine must outlive them.
  Engine* e = &engine;
  s.bannerView->events.loaded = [e] { HandleAdLoaded(*e); };
  s.bannerView->events.failedToLoad = [e](const std::string&) { HandleAdFailedToLoad(*e); };
  s.bannerView->events.opening = [e] { HandleAdOpened(*e); };
  s.bannerView->events.closed = [e] { HandleAdClosed(*e); };
  // Loading comes last so that the handlers are in place for an outcome reported during the call
  // itself.
  s.bannerView->load(AdRequest{});
}

void AdsManager_GT::RequestInterstitial(Engine& engine) {
  Shared& s = shared(engine);
  s.interstitial = ads(engine).createInterstitial(s.interstitialID);
  Engine* e = &engine;
  s.interstitial->events.loaded = [e] { HandleInterstitialLoaded(*e); };
  s.interstitial->events.failedToLoad = [e](const std::string&) {
    HandleInterstitialFailedToLoad(*e);
  };
  s.interstitial->events.opening = [e] { HandleInterstitialOpened(*e); };
  s.interstitial->events.closed = [e] { HandleInterstitialClosed(*e); };
  s.interstitial->load(AdRequest{});
}

// A false answer has a side effect: it replaces the current handle with a new request, even if the
// old one had not finished loading.
bool AdsManager_GT::IsInterstitialReady(Engine& engine) {
  Shared& s = shared(engine);
  if (s.interstitial && s.interstitial->isLoaded()) return true;
  RequestInterstitial(engine);
  return false;
}

void AdsManager_GT::ShowInterstitial(Engine& engine) {
  Shared& s = shared(engine);
  if (s.interstitial) s.interstitial->show();
  // Requests the next ad straight away; with no handle yet, this request is all the call does.
  RequestInterstitial(engine);
}

// Before any manager has started there is no video handle: nothing to load.
void AdsManager_GT::Loadvideoads(Engine& engine) {
  Shared& s = shared(engine);
  if (!s.Myrewardads || s.Myrewardads->isLoaded()) return;
  s.Myrewardads->load(AdRequest{});
}

void AdsManager_GT::Showvideoads(Engine& engine) {
  // If this load completes within the call, the video is shown now; otherwise the method ends with
  // check false and a later call can show it.
  Loadvideoads(engine);
  Shared& s = shared(engine);
  if (s.Myrewardads && s.Myrewardads->isLoaded()) {
    s.Myrewardads->show();
    s.check = true;
    engine.world().setTimeScale(1.0);
    return;
  }
  Loadvideoads(engine);
  s.check = false;
}

// Does nothing before the first RequestBanner, when the handle is still null.
void AdsManager_GT::HideBanner(Engine& engine) {
  if (auto& b = shared(engine).bannerView) b->hide();
}

void AdsManager_GT::DestroyBanner(Engine& engine) {
  if (auto& b = shared(engine).bannerView) b->destroy();
}

void AdsManager_GT::HandleAdLoaded(Engine& engine) {
  engine.log().info("HandleAdLoaded event received.");
}
// A failed banner load is neither logged nor retried here.
void AdsManager_GT::HandleAdFailedToLoad(Engine&) {}
void AdsManager_GT::HandleAdOpened(Engine& engine) {
  engine.log().info("HandleAdOpened event received");
}
void AdsManager_GT::HandleAdClosed(Engine& engine) {
  engine.log().info("HandleAdClosed event received");
}
void AdsManager_GT::HandleInterstitialLoaded(Engine& engine) {
  engine.log().info("HandleInterstitialLoaded event received.");
}
void AdsManager_GT::HandleInterstitialFailedToLoad(Engine&) {}
void AdsManager_GT::HandleInterstitialOpened(Engine& engine) {
  engine.log().info("HandleInterstitialOpened event received");
}
void AdsManager_GT::HandleInterstitialClosed(Engine& engine) {
  RequestInterstitial(engine);
  engine.log().info("HandleInterstitialClosed event received");
}

}  // namespace sniper
