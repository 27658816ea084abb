// Health percentage, the power offer, the critical-health offer and the
// health reward of a watched video.
#include "level/healthchecker.h"

#include <cmath>

#include "level/GamePlay.h"
#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/HealthDisplay.h"

namespace sniper {

namespace {
constexpr float kVideoShownHealth = 70.f;
constexpr float kVideoHeal = 80.f;

// Decimal text of a float as the game prints it: whole numbers without a
// fraction ("72"), others with the digits they need ("72.5").
std::string decimal(float v) {
  if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long>(v));
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}
}  // namespace

void healthchecker::onFrame() {
  if (HealthDisplay* h = health.get()) healthvalue = h->shownValue;
  if (Text* t = health1.get()) t->text = decimal(healthvalue) + "%";
  if (healthvalue < 8.f) {
    world().setTimeScale(0.0);
    if (Image* bar = barimg.get()) bar->fillAmount -= 0.005f;
    setShown(watchvideo, true);
    if (Image* bar = barimg.get(); bar && bar->fillAmount <= 0.f) {
      setShown(watchvideo, false);
      setShown(levelfail, true);
    }
  } else if (healthvalue < 30.f && !enablehealthdisabler) {
    enablehealthdisabler = true;
    setShown(healthui, true);
    world().setTimeScale(0.0);
  }
}

void healthchecker::Onhealthdisablerclick() {
  setShown(healthtimertext, true);
  if (GamePlay* g = object().get<GamePlay>()) g->enimiesbahviourcheck = true;
  setShown(enimiesaichanger, true);
  setShown(healthui, false);
  world().setTimeScale(1.0);
}

void healthchecker::OnSkipclick() {
  setShown(novideoavailable, false);
  setShown(levelfail, false);
}

void healthchecker::Onwatch() {
  world().setTimeScale(1.0);
  if (Image* bar = barimg.get()) bar->fillAmount = 1.f;
  if (HealthDisplay* h = health.get()) h->shownValue = kVideoShownHealth;
  if (FpsPlayer* p = playerhealth.get()) {
    // The heal does nothing for a player already down; the video brings him
    // back to the health the label shows, so he can fight on.
    if (!p->revive(kVideoShownHealth)) p->heal(kVideoHeal, false);
  }
  setShown(watchvideo, false);
  setShown(levelfail, false);
}

}  // namespace sniper
