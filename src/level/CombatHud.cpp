// The mission HUD's fight cues, from the player's counters and health.
#include "level/CombatHud.h"

#include <algorithm>
#include <cmath>

#include "level/leveltimer.h"
#include "platform/components/fps/CameraControl.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace sniper {

namespace {

// 1 at the start of a cue, fading to 0 at its end; 0 outside it.
float fade(double now, double since, float seconds) {
  const double t = now - since;
  // An event still in the future or already over gives 0, and a cue length of 0 also ends here, so
  // the division below never sees zero. The -100 the event times start with is further back than
  // any default cue length, so no cue shows before its first event.
  if (t < 0.0 || t >= seconds) return 0.f;
  return 1.f - static_cast<float>(t / seconds);
}

// The colour is rebuilt from the saved base on each call. Scaling the image's current alpha
// instead would compound the fade from frame to frame.
void show(Image* img, bool on, Color base, float strength = 1.f) {
  if (!img) return;
  img->object().setActive(on);
  img->color = Color{base.r, base.g, base.b, base.a * std::clamp(strength, 0.f, 1.f)};
}

Color colorOf(const Ref<Image>& img) { return img.get() ? img->color : Color{}; }

}  // namespace

Vec2 CombatHud::towardShooter(const Vec3& eye, float yawDegrees, const Vec3& from) {
  const Vec3 d = from - eye;
  // A shooter straight above, below or at the eye has no horizontal bearing, so the marker falls
  // back to the top.
  if (d.x * d.x + d.z * d.z < 1e-8f) return {0.f, 1.f};
  // Bearings run from +z towards +x and ignore height. At yaw 90 a shooter along +x has bearing
  // 90, the difference is 0 and the result is (0, 1), the top; at yaw 0 the same shooter gives (1,
  // 0), the right.
  const float angle = std::atan2(d.x, d.z) - glm::radians(yawDegrees);
  return {std::sin(angle), std::cos(angle)};
}

const char* CombatHud::hurtArrowSprite(Vec2 d) {
  const float angle = std::atan2(d.y, d.x);  // 0 is east, counter-clockwise
  const int step = static_cast<int>(std::lround(angle / 0.785398f));
  // The remainder of a negative step stays negative, hence the added 8. Straight down is step -2,
  // which becomes 6, "hurtarrow_s"; west may round to 4 or -4 and both land on 4.
  return kHurtArrowSprites[((step % 8) + 8) % 8];
}

void CombatHud::onStart() {
  player_ = world().findFirst<FpsPlayer>();
  timer_ = world().findFirst<leveltimer>();
  // Starting from the player's present counts keeps anything counted earlier from setting off a
  // cue on the first frame.
  if (FpsPlayer* p = player_.get()) {
    hits_ = p->hitsLanded();
    kills_ = p->killsLanded();
    shots_ = p->shotsFired();
    hurts_ = p->hurtCount();
  }
  // The author's colours are the cues' full strength.
  hurtMarkerColor_ = colorOf(hurtmarker);
  hurtFlashColor_ = colorOf(hurtflash);
  lowHealthColor_ = colorOf(lowhealth);
  scopeFlashColor_ = colorOf(scopeflash);
  hitMarkerColor_ = colorOf(hitmarker);
  killMarkerColor_ = colorOf(killmarker);
}

void CombatHud::onFrame() {
  const double now = world().clock().realTime;
  // Runs before the player check, so the timer warning works without a player.
  countdown(now);
  FpsPlayer* p = player_.get();
  if (!p) return;

  if (GameObject* c = crosshair.get()) c->setActive(!p->zoomed() && !p->crouched() && !p->dead());

  // A kill takes the place of a hit landed in the same frame, so only one sound plays.
  if (p->killsLanded() > kills_) {
    killAt_ = now;
    if (AudioSource* s = source.get(); s && !killsound.empty()) s->playOneShot(killsound);
  } else if (p->hitsLanded() > hits_) {
    hitAt_ = now;
    if (AudioSource* s = source.get(); s && !hitsound.empty()) s->playOneShot(hitsound);
  }
  if (p->shotsFired() > shots_) shotAt_ = now;
  if (p->hurtCount() > hurts_) hurtAt_ = now;
  // The counts are stored only after the comparisons above; stored earlier, no rise would ever be
  // seen.
  hits_ = p->hitsLanded();
  kills_ = p->killsLanded();
  shots_ = p->shotsFired();
  hurts_ = p->hurtCount();

  const float kill = fade(now, killAt_, killMarkerSeconds);
  // The hit marker waits while the kill marker fades, but its own time runs on. With the defaults,
  // a hit 0.5 s after a kill appears at 0.7 s with 0.1 s left.
  const float hit = kill > 0.f ? 0.f : fade(now, hitAt_, markerSeconds);
  // The factor 1.5, clamped in show(), holds full strength for the first third of the cue before
  // it fades.
  show(killmarker.get(), kill > 0.f, killMarkerColor_, kill * 1.5f);
  show(hitmarker.get(), hit > 0.f, hitMarkerColor_, hit * 1.5f);

  const float flash = p->zoomed() ? fade(now, shotAt_, scopeFlashSeconds) : 0.f;
  show(scopeflash.get(), flash > 0.f, scopeFlashColor_, flash);

  const float hurt = fade(now, hurtAt_, hurtFlashSeconds);
  show(hurtflash.get(), hurt > 0.f && !p->dead(), hurtFlashColor_, hurt);
  const float marked = p->lastHurtHasSource() ? fade(now, hurtAt_, hurtMarkerSeconds) : 0.f;
  if (Image* m = hurtmarker.get()) {
    // Doubling holds full strength for the first half, 0.9 s of the default 1.8 s.
    show(m, marked > 0.f && !p->dead(), hurtMarkerColor_, std::min(1.f, marked * 2.f));
    if (marked > 0.f) {
      // Worked out anew each frame, so the marker moves round the screen as the player turns.
      const Vec2 d = towardShooter(p->eyePosition(), p->yaw(), p->lastHurtFrom());
      m->rect.offset = d * hurtMarkerRadius;
      m->sprite = hurtArrowSprite(d);
    }
  }

  const bool low = !p->dead() && p->health < p->maxHealth * lowHealthShare;
  // A slow throb, never gone while health stays low.
  const float throb = 0.75f + 0.25f * static_cast<float>(std::sin(now * 4.0));
  // The throb swings between 0.5 and 1 of the saved alpha, about once every 1.6 s.
  show(lowhealth.get(), low, lowHealthColor_, throb);

  if (Image* bar = breathbar.get()) {
    const bool zoomed = p->zoomed() && !p->dead();
    bar->object().setActive(zoomed);
    const CameraControl* cc = p->cameraControl.get();
    // Null unless zoomed, alive and with a camera control. The bar then keeps its last fill and
    // colour, and the word below is emptied and hidden.
    const ScopeSway* sway = cc && zoomed ? &cc->sway() : nullptr;
    if (sway) {
      bar->fillAmount = sway->breath();
      bar->color = sway->spent()     ? Color{1.f, 0.35f, 0.25f, 0.9f}
                   : sway->holding() ? Color{0.55f, 0.85f, 1.f, 0.95f}
                                     : Color{1.f, 1.f, 1.f, 0.8f};
    }
    // The colour says it at a glance; the word says it to every eye.
    if (Text* word = breathstate.get()) {
      const char* said = !sway ? "" : sway->spent() ? "WINDED" : sway->holding() ? "STEADY" : "";
      word->text = said;
      word->color = bar->color;
      word->object().setActive(*said != '\0');
    }
  }
}

void CombatHud::countdown(double now) {
  leveltimer* t = timer_.get();
  Text* label = t ? t->time.get() : nullptr;
  if (!label) return;
  // The label's own look is saved once, before the first warning can change it; every later size
  // is computed from this copy, so pulses don't build up.
  if (!timerSaved_) {
    timerSaved_ = true;
    timerColor_ = label->color;
    timerSize_ = label->fontSize;
  }
  const int left = std::max(0, t->Minutes) * 60 + std::max(0, t->Seconds);
  // At 0 the warning ends and the saved look returns.
  if (left <= warnFromSeconds && left > 0) {
    // A beat a second: big and bright on each beat, easing back between.
    const float beat = static_cast<float>(now - std::floor(now));
    // The pulse is 1 at the start of each real-time second and about 0.08 halfway, so the text
    // goes from 1.25 times its size to about 1.02.
    const float pulse = std::exp(-beat * 5.f);
    label->color = warnColor;
    label->fontSize = timerSize_ * (1.f + 0.25f * pulse);
  } else {
    label->color = timerColor_;
    label->fontSize = timerSize_;
  }
}

}  // namespace sniper
