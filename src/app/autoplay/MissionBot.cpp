// A mission as a decent player plays it: offers first, then cover, zoom,
// aim, hold the breath, fire, and the final shot.
#include "app/autoplay/MissionBot.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "app/autoplay/BotHands.h"
#include "level/GamePlay.h"
#include "level/autoshot.h"
#include "level/leveltimer.h"
#include "platform/components/ads/AdsService.h"
#include "platform/core/Engine.h"
#include "platform/components/fps/CharacterDamage.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/Weapon.h"
#include "platform/ui/Ui.h"
#include "state/Keys.h"

namespace sniper {

namespace {

constexpr const char* kIntroCamera = "IntroCameraPivot/IntroCamera";
constexpr const char* kZoom = "Canvas/Controls/Zoom";
constexpr const char* kCrouch = "Canvas/Controls/Crouch";
constexpr const char* kReload = "Canvas/Controls/Reload";
constexpr const char* kFireButton = "Canvas/Controls/Fire";
constexpr const char* kShootButton = "Canvas/Controls/shoot";
constexpr const char* kFireInput = "Fire";
constexpr const char* kShootInput = "shoot";
constexpr const char* kBreathInput = "Hold Breath";

constexpr const char* kNoVideo = "Canvas/NoVideo";
constexpr const char* kNoVideoOk = "Canvas/NoVideo/Ok";
constexpr const char* kFailed = "Canvas/MissionFailed";
constexpr const char* kFailedContinue = "Canvas/MissionFailed/Continue";
constexpr const char* kHealthVideo = "Canvas/HealthVideo";
constexpr const char* kHealthVideoWatch = "Canvas/HealthVideo/Watch";
constexpr const char* kPowerOffer = "Canvas/PowerOffer";
constexpr const char* kUsePower = "Canvas/PowerOffer/UsePower";
constexpr const char* kTimeUp = "Canvas/TimeUp";
constexpr const char* kRevive = "Canvas/TimeUp/Revive";
constexpr const char* kGiveUp = "Canvas/TimeUp/GiveUp";
constexpr const char* kOutOfAmmo = "Canvas/OutOfAmmo";
constexpr const char* kRefill = "Canvas/OutOfAmmo/Refill";
constexpr const char* kPowerTimer = "Canvas/PowerTimer";
constexpr const char* kPause = "Canvas/Pause";
constexpr const char* kResume = "Canvas/Pause/Resume";

// Frames between two presses of the zoom or crouch button: each press is a
// one-frame pulse the player rig must see on its own.
constexpr std::uint64_t kControlFrames = 3;

}  // namespace

void MissionBot::begin() {
  result_ = Result{};
  winSeen_ = false;
  finalFired_ = false;
  lastHealth_ = 0.f;
  hurt_ = false;
  coverAfterShot_ = false;
  reloadTapped_ = false;
  coverUntil_ = 0.0;
  shotDueAt_ = -1.0;
  nextShotAt_ = 0.0;
  nextPanelAt_ = 0.0;
  lastControlFrame_ = 0;
  healthVideoShown_ = false;
  peekSince_ = -1.0;
  timeUpShown_ = false;
}

void MissionBot::note(const std::string& what) const {
  if (!trace_) return;
  char head[64];
  FpsPlayer* player = engine_.world().findFirst<FpsPlayer>();
  std::snprintf(head, sizeof head, "  [%7.2f s game, health %3.0f] ", engine_.clock().time,
                player ? static_cast<double>(player->health) : 0.0);
  *trace_ << head << what << "\n";
}

void MissionBot::snapshot(GamePlay& level) {
  result_.level = level.currentLevel();
  result_.kills = level.killenimiesvalue;
  result_.total = level.levelTotal().value_or(0);
  if (level.winHandled() && !winSeen_) {
    winSeen_ = true;
    result_.won = true;
    result_.finalShot = finalFired_;
    result_.lost.clear();
    if (leveltimer* timer = engine_.world().findFirst<leveltimer>())
      result_.secondsLeft = std::max(0, timer->Minutes) * 60 + std::max(0, timer->Seconds);
  }
  if (FpsPlayer* player = engine_.world().findFirst<FpsPlayer>())
    if (Weapon* weapon = player->activeWeapon()) result_.shots = std::max(result_.shots, weapon->shotsFired());
}

double MissionBot::frameTime(double base, bool fastHolds) const {
  if (!fastHolds || !winSeen_) return base;
  const double scale = engine_.world().timeScale();
  if (scale <= 0.0 || scale >= 1.0) return base;
  if (engine_.findService<AdsService>() && engine_.findService<AdsService>()->showing()) return base;
  return std::min(kMaxHoldFrame, base / scale);
}

void MissionBot::act() {
  // The breath is held only on frames the bot settles its aim on a target.
  breathWanted_ = false;
  struct Exhale {
    MissionBot& bot;
    ~Exhale() { bot.hands_.hold(kBreathInput, bot.breathWanted_); }
  } exhale{*this};
  World& world = engine_.world();
  GamePlay* level = world.findFirst<GamePlay>();
  if (!level) return;
  snapshot(*level);
  // The hands are off while an ad covers the screen.
  if (engine_.service<AdsService>().showing()) return;
  if (answerPanels()) return;
  if (winSeen_ || world.timeScale() <= 0.0) return;
  if (hands_.shown(kIntroCamera)) return;
  combat();
}

bool MissionBot::answerPanels() {
  const double now = engine_.clock().realTime;
  auto clickSoon = [&](const char* path) {
    if (now < nextPanelAt_) return false;
    nextPanelAt_ = now + random_.range(0.25f, 0.5f);
    const bool clicked = hands_.click(path);
    if (clicked) note(std::string("click ") + path);
    return clicked;
  };

  // Offers that closed since the last frame: a heal watched, a revive taken.
  const bool healthVideo = hands_.shown(kHealthVideo);
  const bool timeUp = hands_.shown(kTimeUp);
  if (healthVideoShown_ && !healthVideo && !hands_.shown(kFailed)) ++result_.videos;
  if (timeUpShown_ && !timeUp && engine_.world().activeSceneName() != scenes::failscene) ++result_.revives;
  healthVideoShown_ = healthVideo;
  timeUpShown_ = timeUp;

  if (hands_.shown(kNoVideo)) {
    clickSoon(kNoVideoOk);
    return true;
  }
  if (hands_.shown(kFailed)) {
    result_.lost = "critical health";
    clickSoon(kFailedContinue);
    return true;
  }
  if (healthVideo) {
    // A dead player cannot be healed: the offer runs out into the failed panel.
    // Below one point of health the heal does nothing: the offer runs out
    // into the failed panel. Otherwise down behind the parapet first, since
    // the game runs on while the video shows, then watch.
    FpsPlayer* player = engine_.world().findFirst<FpsPlayer>();
    if (!player || player->health < 1.f) return true;
    if (!player->crouched()) {
      if (pressControl(kCrouch)) ++result_.covers;
    } else {
      clickSoon(kHealthVideoWatch);
    }
    return true;
  }
  if (hands_.shown(kPowerOffer)) {
    if (clickSoon(kUsePower)) ++result_.powers;
    return true;
  }
  if (timeUp) {
    result_.lost = "time up";
    clickSoon(result_.revives < kMaxRevives ? kRevive : kGiveUp);
    return true;
  }
  if (hands_.shown(kOutOfAmmo)) {
    if (clickSoon(kRefill)) ++result_.refills;
    return true;
  }
  if (hands_.shown(kPause)) {
    clickSoon(kResume);
    return true;
  }
  return false;
}

bool MissionBot::uiSettled() const {
  return engine_.clock().frameCount >= lastControlFrame_ + kControlFrames;
}

bool MissionBot::pressControl(const char* path) {
  if (!uiSettled() || !hands_.click(path)) return false;
  lastControlFrame_ = engine_.clock().frameCount;
  note(std::string("press ") + path);
  return true;
}

void MissionBot::takeCover() {
  if (!pressControl(kCrouch)) return;
  ++result_.covers;
  coverUntil_ = engine_.clock().time + random_.range(1.0f, 2.0f);
  hurt_ = false;
  coverAfterShot_ = false;
  reloadTapped_ = false;
  shotDueAt_ = -1.0;
}

// Seconds of the power left as its countdown shows them; 0 when none runs.
int MissionBot::powerShown() const {
  GameObject* label = hands_.shown(kPowerTimer) ? hands_.find(kPowerTimer) : nullptr;
  Text* text = label ? label->get<Text>() : nullptr;
  if (!text) return 0;
  try {
    return std::max(1, std::stoi(text->text));
  } catch (const std::exception&) {
    return 1;
  }
}

void MissionBot::combat() {
  World& world = engine_.world();
  FpsPlayer* player = world.findFirst<FpsPlayer>();
  autoshot* shot = world.findFirst<autoshot>();
  if (!player || player->dead()) return;
  Weapon* weapon = player->activeWeapon();
  const double now = engine_.clock().time;

  if (player->health < lastHealth_ - 0.01f) hurt_ = true;
  lastHealth_ = player->health;
  if (!uiSettled()) return;

  // While the power holds the enemies' fire there is nothing to hide from;
  // as its countdown runs out the bot goes down before their guns return.
  const int power = powerShown();
  const bool shielded = power > kPowerEndsSeconds;
  if (shielded) hurt_ = coverAfterShot_ = false;

  if (player->crouched()) {
    if (weapon && !weapon->reloading && !reloadTapped_ && weapon->loaded < weapon->magazineSize &&
        weapon->ammo > 0)
      reloadTapped_ = hands_.click(kReload);
    if (weapon && weapon->reloading) return;
    if (!shielded && (now < coverUntil_ || power > 0)) return;
    // The zoom button brings a crouched player up with the scope on.
    if (pressControl(kZoom)) {
      hurt_ = false;
      peekSince_ = now;
    }
    return;
  }
  // The final shot is on its way (or its kill camera plays): hands off.
  if (shot && (shot->bulletInFlight() || shot->shotLocked())) return;
  if (finalFired_ && engine_.world().timeScale() < 1.0) return;
  // Hurt since standing up: back behind the parapet once the shot is off,
  // and reload behind it rather than in the open.
  if ((power > 0 && !shielded) || coverAfterShot_ || (weapon && weapon->reloading && !shielded)) {
    takeCover();
    return;
  }
  if (!player->zoomed()) {
    pressControl(kZoom);
    return;
  }
  if (!aim_.aimAtEnemy()) return;

  const bool finalArmed = shot && shot->slowfire && hands_.shown(kShootButton);
  bool onTarget = false;
  bool ready = false;
  if (finalArmed) {
    onTarget = aim_.finalShotSight(*shot).targetPart;
    ready = !shot->shotLocked();
  } else {
    if (CharacterDamage* enemy = aim_.rifleSight().enemy) aim_.raiseToHead(*enemy);
    onTarget = hands_.shown(kFireButton) && aim_.rifleSight().enemy;
    ready = weapon && !weapon->reloading && weapon->loaded > 0 && now >= nextShotAt_;
  }
  if (!onTarget) {
    shotDueAt_ = -1.0;
    if (hurt_) takeCover();
    return;
  }
  // On a target: hold the breath to steady the scope for the shot.
  breathWanted_ = true;
  // A moment to settle the cross-hair on a new target (while the rifle
  // cycles); quicker when popping up from cover, where the bot knew what
  // it would see.
  if (shotDueAt_ < 0.0) {
    const bool peeking = now - peekSince_ < 0.5;
    shotDueAt_ = now + (peeking ? random_.range(0.08f, 0.2f) : random_.range(0.12f, 0.3f));
  }
  if (now < shotDueAt_ || !ready) {
    if (hurt_ && !ready) takeCover();
    return;
  }

  if (finalArmed) {
    hands_.tap(kShootInput);
    finalFired_ = true;
    note("final shot");
  } else {
    hands_.tap(kFireInput);
    note("fire (" + std::to_string(weapon ? weapon->loaded : 0) + " loaded)");
    nextShotAt_ = now + (weapon ? weapon->fireInterval : 1.f) + 0.02;
    shotDueAt_ = now;  // the next shot at the same target needs no new settling
  }
  coverAfterShot_ = hurt_;
}

}  // namespace sniper
