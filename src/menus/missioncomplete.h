// The mission-complete screen "winscene": advances the current level (only
// in a scene of that name), credits the mission's coins to the balance,
// sends the player to the story after missions 15 and 30, counts its
// showings to offer the rate-us dialog on every fourth, and serves next,
// retry, home, rate, later and the double-coins button. The double credits
// the mission's coins once more to "coinsvalue", at most once per showing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/ui/Ui.h"
#include "state/Keys.h"

namespace sniper {

class missioncomplete : public ScriptOf<missioncomplete> {
 public:
  static constexpr std::string_view kClass = "missioncomplete";
  static void describe(Operations<missioncomplete>& ops) {
    ops("showdialogvaluenow", &missioncomplete::showdialogvaluenow);
    ops("bulletsound", &missioncomplete::bulletsound);
    ops("OnNextClick", &missioncomplete::OnNextClick);
    ops("OnRetryClick", &missioncomplete::OnRetryClick);
    ops("OnHomeClick", &missioncomplete::OnHomeClick);
    ops("OnRateUsClick", &missioncomplete::OnRateUsClick);
    ops("OnRateUsclick", &missioncomplete::OnRateUsclick);
    ops("OnLaterclick", &missioncomplete::OnLaterclick);
    ops("enablerateusdialog", &missioncomplete::enablerateusdialog);
    ops("On2xcoin", &missioncomplete::On2xcoin);
  }

  // Showings of the screen, counted by the timer step, that bring the
  // rate-us dialog.
  static constexpr std::int32_t kRateUsEvery = keys::dialogvalueMax + 1;

  Ref<Text> coinstext;
  ObjRef RateUsdialog;
  SoundClip btnsound;
  Ref<AudioSource> Source;
  SoundClip successsound;
  SoundClip firesound;
  void listAssets(AssetNames& out) const override {
    for (const SoundClip* c : {&btnsound, &successsound, &firesound}) out.clip(*c);
  }
  std::int32_t levelvalue = 0;
  std::int32_t showdialogvalue = 0;
  std::int32_t coinsvalue = 0;
  std::string m_scene;
  // The double-coins button; made unusable once it has paid.
  Ref<Button> doublecoinsbutton;

  void onStart() override;

  void showdialogvaluenow();
  void bulletsound();
  void OnNextClick();
  void OnRetryClick();
  void OnHomeClick();
  void OnRateUsClick();
  void OnRateUsclick();
  void OnLaterclick();
  void enablerateusdialog();
  // A rewarded video may be put in front of this later; it pays at once.
  void On2xcoin();

 private:
  void click();
  std::int32_t missionCoins_ = 0;
  bool doubled_ = false;
};

}  // namespace sniper
