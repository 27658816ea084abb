// Offline stand-in of the mobile ads service: no ads network exists on this
// machine, so this service plays one. It initialises with a completion
// callback, makes banner, interstitial and rewarded-video handles, "loads"
// them after a latency (a share of loads fails by the fill rate, drawn with the
// engine's seeded random numbers), and puts interstitials and videos "on
// screen" for a show duration. Every event reaches the game on the main thread
// in the frame loop (late work), never inside the call that caused it.
// Latency and show duration run in real time, so loads complete and ads close
// while the game is frozen. One per Engine (engine.service<AdsService>());
// handles keep a plain pointer to it and must not outlive the Engine.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace sniper {

class Engine;
class AdsService;

// Banner positions as the ads service numbers them (top before bottom).
enum class AdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

// Banner size in density-independent pixels; a full-width banner spans the
// screen and the service picks its height (`height` is then that choice).
struct AdSize {
  int width = 320;
  int height = 50;
  bool fullWidth = false;
  bool operator==(const AdSize&) const = default;

  static constexpr AdSize banner() { return {320, 50, false}; }
  static constexpr AdSize smartBanner() { return {0, 50, true}; }
  static constexpr AdSize mediumRectangle() { return {300, 250, false}; }
  static constexpr AdSize iabBanner() { return {468, 60, false}; }
  static constexpr AdSize leaderboard() { return {728, 90, false}; }
};

enum class AdFormat { Banner, Interstitial, Rewarded };

// The four events of an ad. Each runs in the frame loop; unset ones are skipped.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& reason)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
};

// A request as the game sends it. The game's requests are all empty; the
// type exists so the call sites read like the service's own.
struct AdRequest {};

// What every handle shares: its unit id, its load state and its events.
class AdHandle : public std::enable_shared_from_this<AdHandle> {
 public:
  AdHandle(AdsService& service, AdFormat format, std::string unitId)
      : service_(&service), format_(format), unitId_(std::move(unitId)) {}
  AdHandle(const AdHandle&) = delete;
  AdHandle& operator=(const AdHandle&) = delete;
  virtual ~AdHandle() = default;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  bool isLoaded() const { return loaded_; }
  bool isLoading() const { return loading_; }
  // A load asked while one is under way joins it: one result, one event.
  void load(const AdRequest& request = {});

  AdEvents events;

 protected:
  friend class AdsService;
  AdsService* service_;
  AdFormat format_;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
};

// A banner shows itself at its position once loaded, until hidden or
// destroyed. A tap on it opens the advertiser's page (opening), and coming
// back from that page closes it (closed).
class BannerView : public AdHandle {
 public:
  BannerView(AdsService& service, std::string unitId, AdSize size, AdPosition position)
      : AdHandle(service, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool hidden() const { return hidden_; }
  bool destroyed() const { return destroyed_; }
  void hide() { hidden_ = true; }
  void show() { hidden_ = false; }
  // No more events and never drawn again; the handle stays valid to read.
  void destroy();
  // The player tapped the banner (window), or a test did.
  void tap();

 private:
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
  bool destroyed_ = false;
};

class InterstitialAd : public AdHandle {
 public:
  InterstitialAd(AdsService& service, std::string unitId)
      : AdHandle(service, AdFormat::Interstitial, std::move(unitId)) {}
  // Full screen for the show duration; a show of an ad that has not loaded
  // puts nothing on screen. Either way the ad is spent once shown.
  void show();
};

class RewardedAd : public AdHandle {
 public:
  RewardedAd(AdsService& service, std::string unitId)
      : AdHandle(service, AdFormat::Rewarded, std::move(unitId)) {}
  // Consumes the loaded video: isLoaded() is false until a new load completes.
  void show();
};

// An interstitial, video or banner page on screen, for the window to draw.
struct AdOnScreen {
  AdFormat format;
  std::string unitId;
  double secondsLeft;
};

// A loaded, visible banner, for the window to draw.
struct BannerOnScreen {
  AdPosition position;
  AdSize size;
  std::string unitId;
};

class AdsService : public System {
 public:
  // Reads "ads.latency", "ads.fill_rate" and "ads.show_duration".
  explicit AdsService(Engine& engine);
  ~AdsService() override;

  // After the latency the completion callback runs. Loads do not wait for it:
  // the service queues them, as the real one does.
  void initialize(const std::string& appId, std::function<void()> onComplete);
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

  std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
  std::shared_ptr<RewardedAd> createRewarded(std::string unitId);

  // Knobs, from the settings file and overridable by tests. Latency and show
  // duration in real seconds (negative reads as 0); fill rate is the share of
  // loads that fill, 0..1: 0 fails every load, 1 fills every load.
  double latency() const { return latency_; }
  double fillRate() const { return fillRate_; }
  double showDuration() const { return showDuration_; }
  // Longest latency or showing the settings file may ask for.
  static constexpr double kMaxSeconds = 60.0;
  void setLatency(double seconds);
  void setFillRate(double share);
  void setShowDuration(double seconds);

  // What the window draws: the ad on screen now (one at a time; later shows
  // wait their turn) and the banners displayed.
  std::optional<AdOnScreen> showing() const;
  std::vector<BannerOnScreen> banners() const;
  // The player tapped banner `index` of banners(); out of range is ignored.
  void tapBanner(std::size_t index);
  // Counts for tests and the log: loads asked of the network, shows put on screen.
  int loadsStarted() const { return loadsStarted_; }
  int showsStarted() const { return showsStarted_; }

  int order() const override { return 100; }
  void lateFrame() override;

 private:
  friend class AdHandle;
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedAd;

  struct Pending {
    double due;
    std::uint64_t seq;
    std::function<void()> deliver;
  };
  struct Show {
    std::shared_ptr<AdHandle> ad;
    double closesAt = -1.0;  // real time; < 0 while waiting its turn
  };

  double now() const;
  void schedule(double delay, std::function<void()> deliver);
  void startLoad(AdHandle& ad);
  void startShow(AdHandle& ad);
  void openFront();

  Engine& engine_;
  double latency_ = 0.5;
  double fillRate_ = 1.0;
  double showDuration_ = 2.0;
  bool initialized_ = false;
  std::string appId_;
  // Loaded banners stay on screen until destroyed, whoever still holds them.
  std::vector<std::shared_ptr<BannerView>> banners_;
  std::deque<Show> shows_;
  std::vector<Pending> pending_;
  std::uint64_t seq_ = 0;
  int loadsStarted_ = 0;
  int showsStarted_ = 0;
};

}  // namespace sniper
