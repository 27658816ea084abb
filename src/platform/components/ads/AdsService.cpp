// Offline ads stand-in: load latency, fill decisions, the show queue and the
// event delivery in the frame loop's late work.
#include "platform/components/ads/AdsService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace sniper {

namespace {
const char* formatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded video";
  }
  return "ad";
}
double nonNegative(double v, double fallback) {
  if (!std::isfinite(v)) return fallback;
  return v < 0.0 ? 0.0 : v;
}
}  // namespace

// --- Handles -------------------------------------------------------------------

void AdHandle::load(const AdRequest&) { service_->startLoad(*this); }

void BannerView::destroy() {
  destroyed_ = true;
  loaded_ = false;
  loading_ = false;
  auto& list = service_->banners_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const auto& b) { return b.get() == this; }),
             list.end());
}

void BannerView::tap() {
  if (destroyed_ || hidden_ || !loaded_) return;
  service_->startShow(*this);
}

void InterstitialAd::show() {
  if (!loaded_) {
    service_->engine_.log().info("ads stand-in: interstitial '" + unitId_ +
                                 "' shown before it loaded; nothing on screen");
    return;
  }
  loaded_ = false;
  service_->startShow(*this);
}

void RewardedAd::show() {
  if (!loaded_) {
    service_->engine_.log().info("ads stand-in: rewarded video '" + unitId_ +
                                 "' shown before it loaded; nothing on screen");
    return;
  }
  loaded_ = false;
  service_->startShow(*this);
}

// --- Service -------------------------------------------------------------------

AdsService::AdsService(Engine& engine) : engine_(engine) {
  const Settings& s = engine.settings();
  // Bounded so a mistyped setting cannot hold the game behind an ad for
  // hours: a minute is already longer than any real ad.
  Log& log = engine.log();
  setLatency(s.getDoubleIn("ads.latency", latency_, 0.0, kMaxSeconds, log));
  setFillRate(s.getDoubleIn("ads.fill_rate", fillRate_, 0.0, 1.0, log));
  setShowDuration(s.getDoubleIn("ads.show_duration", showDuration_, 0.0, kMaxSeconds, log));
}

AdsService::~AdsService() = default;

void AdsService::setLatency(double seconds) { latency_ = nonNegative(seconds, 0.5); }
void AdsService::setShowDuration(double seconds) { showDuration_ = nonNegative(seconds, 2.0); }
void AdsService::setFillRate(double share) {
  fillRate_ = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 1.0;
}

double AdsService::now() const { return engine_.clock().realTime; }

void AdsService::schedule(double delay, std::function<void()> deliver) {
  pending_.push_back(Pending{now() + delay, seq_++, std::move(deliver)});
}

void AdsService::initialize(const std::string& appId, std::function<void()> onComplete) {
  appId_ = appId;
  engine_.log().info("ads stand-in: initialising with app id '" + appId + "'");
  schedule(latency_, [this, done = std::move(onComplete)] {
    initialized_ = true;
    if (done) done();
  });
}

std::shared_ptr<BannerView> AdsService::createBanner(std::string unitId, AdSize size,
                                                     AdPosition position) {
  return std::make_shared<BannerView>(*this, std::move(unitId), size, position);
}

std::shared_ptr<InterstitialAd> AdsService::createInterstitial(std::string unitId) {
  return std::make_shared<InterstitialAd>(*this, std::move(unitId));
}

std::shared_ptr<RewardedAd> AdsService::createRewarded(std::string unitId) {
  return std::make_shared<RewardedAd>(*this, std::move(unitId));
}

void AdsService::startLoad(AdHandle& ad) {
  if (ad.loading_) return;
  if (ad.format_ == AdFormat::Banner && static_cast<BannerView&>(ad).destroyed()) return;
  ad.loading_ = true;
  ++loadsStarted_;
  // Draw only when the outcome is in doubt, so the default settings leave
  // the game's random sequence untouched.
  std::string reason;
  if (ad.unitId_.empty())
    reason = "no ad unit id";
  else if (fillRate_ <= 0.0 || (fillRate_ < 1.0 && engine_.random().value01() >= fillRate_))
    reason = "no fill";
  // The pending load keeps the handle alive, as the network request would.
  std::shared_ptr<AdHandle> keep = ad.shared_from_this();
  schedule(latency_, [this, keep, reason] {
    AdHandle& a = *keep;
    if (!a.loading_) return;  // a destroyed banner
    a.loading_ = false;
    const std::string what = std::string(formatName(a.format_)) + " '" + a.unitId_ + "'";
    if (!reason.empty()) {
      a.loaded_ = false;
      engine_.log().info("ads stand-in: " + what + " failed to load: " + reason);
      if (a.events.failedToLoad) a.events.failedToLoad(reason);
      return;
    }
    a.loaded_ = true;
    if (a.format_ == AdFormat::Banner &&
        std::find(banners_.begin(), banners_.end(), keep) == banners_.end())
      banners_.push_back(std::static_pointer_cast<BannerView>(keep));
    if (a.events.loaded) a.events.loaded();
  });
}

void AdsService::startShow(AdHandle& ad) {
  ++showsStarted_;
  shows_.push_back(Show{ad.shared_from_this(), -1.0});
  if (shows_.size() == 1) openFront();
}

// The front of the queue goes on screen now; its opening event follows in
// the frame loop.
void AdsService::openFront() {
  Show& front = shows_.front();
  front.closesAt = now() + showDuration_;
  std::shared_ptr<AdHandle> ad = front.ad;
  engine_.log().info(std::string("ads stand-in: ") + formatName(ad->format_) + " '" +
                     ad->unitId_ + "' on screen");
  schedule(0.0, [ad] {
    if (ad->events.opening) ad->events.opening();
  });
}

std::optional<AdOnScreen> AdsService::showing() const {
  if (shows_.empty()) return std::nullopt;
  const Show& s = shows_.front();
  return AdOnScreen{s.ad->format_, s.ad->unitId_, std::max(0.0, s.closesAt - now())};
}

std::vector<BannerOnScreen> AdsService::banners() const {
  std::vector<BannerOnScreen> out;
  for (const auto& b : banners_)
    if (b->isLoaded() && !b->hidden()) out.push_back({b->position(), b->size(), b->unitId()});
  return out;
}

void AdsService::tapBanner(std::size_t index) {
  for (const auto& b : banners_) {
    if (!b->isLoaded() || b->hidden()) continue;
    if (index-- == 0) {
      b->tap();
      return;
    }
  }
}

void AdsService::lateFrame() {
  // Close what has run its time (the next ad in line opens at once).
  while (!shows_.empty() && now() >= shows_.front().closesAt) {
    std::shared_ptr<AdHandle> ad = shows_.front().ad;
    shows_.pop_front();
    schedule(0.0, [ad] {
      if (ad->events.closed) ad->events.closed();
    });
    if (!shows_.empty()) openFront();
  }
  // Deliver the events that were due before this pass; events scheduled by
  // a handler wait for the next frame.
  const double t = now();
  const std::uint64_t before = seq_;
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->seq < before && it->due <= t) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& p : due) p.deliver();
}

}  // namespace sniper
