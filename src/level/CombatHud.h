// CombatHud: what the mission's HUD shows of the fight, each frame from the
// player's state. An open-sight crosshair while standing unzoomed; a hit
// marker on every hit and a distinct kill marker on a kill (with a tick);
// a glow at the scope's edge on the player's own shot; a red flash at the
// screen's edge when the player is hit and a marker pointing toward the
// shooter; a persistent red edge while health is low; the breath bar while
// zoomed, with a word beside its colour for its state (STEADY while the
// breath is held, WINDED when it is spent); and the countdown turning red
// and pulsing from 0:10. Every
// element is an image or text of the mission's canvas, so whatever hides
// the HUD hides these too. Times are real seconds, so the cues show in
// slow motion too. Sits on the mission's canvas; finds the player and the
// level timer when the scene starts.
#pragma once

#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/AssetNames.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class FpsPlayer;
class Image;
class Text;
class leveltimer;

class CombatHud : public ScriptOf<CombatHud> {
 public:
  static constexpr std::string_view kClass = "CombatHud";

  ObjRef crosshair;
  Ref<Image> hitmarker, killmarker, scopeflash, hurtflash, hurtmarker, lowhealth, breathbar;
  Ref<AudioSource> source;
  Ref<Text> breathstate;  // STEADY / WINDED above the breath bar
  SoundClip hitsound = "hittick";
  SoundClip killsound = "killclick";

  float markerSeconds = 0.3f;
  float killMarkerSeconds = 0.7f;
  float scopeFlashSeconds = 0.07f;
  float hurtFlashSeconds = 0.7f;
  float hurtMarkerSeconds = 1.8f;
  float hurtMarkerRadius = 300.f;  // reference pixels from the screen's centre
  float lowHealthShare = 0.3f;     // of the player's most health
  int warnFromSeconds = 10;        // the countdown warns at and below this
  Color warnColor{1.f, 0.18f, 0.12f, 1.f};

  // Where the hurt marker sits for a shooter at `from`, seen by a player at
  // `eye` looking along `yawDegrees`: the unit direction on the screen (+y
  // up: a shooter ahead is at the top, one behind at the bottom).
  static Vec2 towardShooter(const Vec3& eye, float yawDegrees, const Vec3& from);
  // The hurt marker's sprite for a screen direction: an arrow drawn
  // pointing that way, in eight steps ("hurtarrow_n", "hurtarrow_ne", ...).
  static const char* hurtArrowSprite(Vec2 direction);
  static constexpr const char* kHurtArrowSprites[8] = {"hurtarrow_e", "hurtarrow_ne", "hurtarrow_n",
                                                       "hurtarrow_nw", "hurtarrow_w", "hurtarrow_sw",
                                                       "hurtarrow_s", "hurtarrow_se"};

  void onStart() override;
  void onFrame() override;
  // Its sounds, and the arrows the hurt marker turns to at run time.
  void listAssets(AssetNames& out) const override {
    out.clip(hitsound);
    out.clip(killsound);
    for (const char* s : kHurtArrowSprites) out.sprite(s);
  }

 private:
  void countdown(double now);
  Ref<FpsPlayer> player_;
  Ref<leveltimer> timer_;
  int hits_ = 0, kills_ = 0, shots_ = 0, hurts_ = 0;
  double hitAt_ = -100.0, killAt_ = -100.0, shotAt_ = -100.0, hurtAt_ = -100.0;
  Color timerColor_;
  float timerSize_ = 0.f;
  bool timerSaved_ = false;
  Color hurtMarkerColor_, hurtFlashColor_, lowHealthColor_, scopeFlashColor_;
  Color hitMarkerColor_, killMarkerColor_;
};

}  // namespace sniper
