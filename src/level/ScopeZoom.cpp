// The mission's scope magnification: saved choice, slider and saving.
#include "level/ScopeZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/components/fps/FpsPlayer.h"
#include "state/SavedState.h"

namespace sniper {

namespace {
std::string times(float m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fx", static_cast<double>(m));
  return buf;
}
}  // namespace

// The rifle is read once, and the same index is used for loading and saving the magnification.
void ScopeZoom::onStart() {
  player_ = world().findFirst<FpsPlayer>();
  rifle_ = SavedState(engine().store()).gunvalue();
}

// Called once from onFrame, after the player has an active weapon. Setting saved_ and last_
// together first keeps the loaded value from looking like an unsaved choice.
void ScopeZoom::restoreSaved(FpsPlayer& player) {
  restored_ = true;
  const float saved = SavedState(engine().store()).scopezoom(rifle_);
  saved_ = last_ = saved;
  if (saved == 0.f) return;  // never chosen: the widest step
  const optics::ScopeRange range = player.scopeRange();
  const float kept = range.clamp(saved);
  // The tolerance is relative, a thousandth of the kept value: at 8x, a difference up to 0.008
  // passes as rounding. The finite test is separate because a comparison with NaN is false and
  // would pass unnoticed.
  if (!std::isfinite(saved) || std::fabs(kept - saved) > 1e-3f * kept)
    engine().log().error("scope zoom: saved magnification " + times(saved) + " of rifle " +
                         std::to_string(rifle_ + 1) + " is outside its range " +
                         times(range.minMagnification()) + " to " + times(range.maxMagnification()) +
                         "; using " + times(kept));
  player.setMagnification(kept);
  // Reads back what the player really took. If clamping changed the value, last_ now differs from
  // saved_, and onFrame writes the corrected one to the store.
  last_ = player.magnification();
}

float ScopeZoom::sliderValueOf(float magnification) const {
  const FpsPlayer* p = player_.get();
  if (!p) return 0.f;
  const optics::ScopeRange range = p->scopeRange();
  const float lo = range.minMagnification(), hi = range.maxMagnification();
  // With a range of practically one step the logarithm below would be zero or close to it, and the
  // division would fail.
  if (hi <= lo * 1.0001f) return 0.f;
  // Even steps of the slider multiply the magnification evenly.
  return std::clamp(std::log(range.clamp(magnification) / lo) / std::log(hi / lo), 0.f, 1.f);
}

float ScopeZoom::magnificationAt(float sliderValue) const {
  const FpsPlayer* p = player_.get();
  if (!p) return 1.f;
  const optics::ScopeRange range = p->scopeRange();
  const float lo = range.minMagnification(), hi = range.maxMagnification();
  const float t = std::isfinite(sliderValue) ? std::clamp(sliderValue, 0.f, 1.f) : 0.f;
  return range.clamp(lo * std::pow(std::max(hi, lo) / lo, t));
}

// The slider may have any limits of its own, so its value is first brought to 0 to 1; equal limits
// count as 0.
void ScopeZoom::OnZoomSlider() {
  FpsPlayer* p = player_.get();
  Slider* s = zoomslider.get();
  if (!p || !s) return;
  const float span = s->maxValue - s->minValue;
  p->setMagnification(magnificationAt(span != 0.f ? (s->value - s->minValue) / span : 0.f));
}

void ScopeZoom::onFrame() {
  FpsPlayer* p = player_.get();
  if (!p || !p->activeWeapon()) return;
  if (!restored_) restoreSaved(*p);
  const float now = p->magnification();
  const double clock = world().clock().realTime;
  // Every change restarts the wait, so dragging the slider leads to one save after it rests for
  // saveAfter seconds instead of one per frame.
  if (now != last_) {
    last_ = now;
    changedAt_ = clock;
  }
  if (last_ != saved_ && clock - changedAt_ >= saveAfter) {
    saved_ = last_;
    SavedState(engine().store()).setScopezoom(rifle_, saved_);
  }
  if (Slider* s = zoomslider.get()) {
    s->object().setActive(p->zoomed());
    s->setValue(s->minValue + sliderValueOf(now) * (s->maxValue - s->minValue));
  }
}

}  // namespace sniper
