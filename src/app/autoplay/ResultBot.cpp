// Mission complete and mission failed: wait for the ad, dismiss the rate-us
// dialog, press the chosen button.
#include "app/autoplay/ResultBot.h"

#include "app/autoplay/BotHands.h"
#include "platform/components/ads/AdsService.h"
#include "platform/core/Engine.h"

namespace sniper {

namespace {
constexpr const char* kRateUs = "Canvas/RateUsDialog";
constexpr const char* kRateUsLater = "Canvas/RateUsDialog/Later";
constexpr const char* kNext = "Canvas/Card/Next";
constexpr const char* kRetry = "Canvas/Card/Retry";
constexpr const char* kHome = "Canvas/Card/Home";
}  // namespace

void ResultBot::begin(Choice choice) {
  choice_ = choice;
  framesIn_ = 0;
  done_ = false;
  // A player reads the card first; the rate-us dialog comes up after a second.
  nextActionAt_ = engine_.clock().realTime + random_.range(1.2f, 1.8f);
}

bool ResultBot::act() {
  if (done_) return true;
  if (++framesIn_ <= 2 || engine_.clock().realTime < nextActionAt_) return false;
  if (engine_.service<AdsService>().showing()) return false;
  if (hands_.shown(kRateUs)) {
    hands_.click(kRateUsLater);
    nextActionAt_ = engine_.clock().realTime + random_.range(0.3f, 0.6f);
    return false;
  }
  const char* button = choice_ == Choice::Next ? kNext : choice_ == Choice::Retry ? kRetry : kHome;
  done_ = hands_.click(button);
  return done_;
}

}  // namespace sniper
