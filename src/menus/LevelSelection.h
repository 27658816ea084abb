// The level selection panel of the main menu: three pages of ten level
// buttons, locks on the missions above the highest unlocked one, choosing an
// open mission, starting the chosen or the newest mission, and unlocking one
// more mission on request. "levelvalue" can pass 30 (winning mission 30 or
// unlocking with every mission open); the panel then marks mission 30 and
// the newest-mission button plays mission 30, so only missions 1..30 are
// ever asked for.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace sniper {

class LevelSelection : public ScriptOf<LevelSelection> {
 public:
  static constexpr std::string_view kClass = "LevelSelection";
  static void describe(Operations<LevelSelection>& ops) {
    ops("Onlevelclick", &LevelSelection::Onlevelclick);
    ops("OnPlayClick", &LevelSelection::OnPlayClick);
    ops("OnNext", &LevelSelection::OnNext);
    ops("OnUnlockwatchvideoclick", &LevelSelection::OnUnlockwatchvideoclick);
    ops("videofuntion", &LevelSelection::videofuntion);
    ops("OnNextclick", &LevelSelection::OnNextclick);
    ops("OnPreviousClick", &LevelSelection::OnPreviousClick);
    ops("Onback", &LevelSelection::Onback);
  }

  static constexpr int kLevelsPerPage = 10;
  static constexpr int kPageCount = 3;

  std::int32_t ul = 0;
  std::vector<ObjRef> Chapters;         // the three pages
  std::vector<ObjRef> selectedbtnanim;  // highlight marker per level, index level - 1
  std::vector<ObjRef> levels;           // level buttons; child 1 is the lock overlay
  ObjRef loading;
  Ref<AudioSource> source;
  SoundClip clip;
  SoundClip levellockedsound;
  void listAssets(AssetNames& out) const override {
    out.clip(clip);
    out.clip(levellockedsound);
  }
  ObjRef watchvideobuttons;
  std::int32_t nextpreviousvalue = 0;

  // The page (0..2) that holds `level`.
  static int pageOf(std::int32_t level);

  void onStart() override;

  void Onlevelclick(int level);
  void OnPlayClick();
  void OnNext();
  void OnUnlockwatchvideoclick();
  void videofuntion();
  void OnNextclick();
  void OnPreviousClick();
  void Onback();

 private:
  void openUpTo(std::int32_t level);
  void showPage(int page);
  GameObject* lockOf(int level) const;
  void playOnce(const SoundClip& c);
};

}  // namespace sniper
