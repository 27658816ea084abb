// Mission-complete start-up (level step, coin credit, timers), the rate-us
// counter and the screen's buttons.
#include "menus/missioncomplete.h"

#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturate.h"
#include "platform/core/SceneLoader.h"
#include "rewards/ProgressAchievementHandle.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {


// Settles a finished mission at start: in the win scene the saved level moves on, then the
// collected coins join the balance, and two delayed calls count the showing and play a sound. The
// credited amount is kept in missionCoins_, so On2xcoin can pay the same sum again without reading
// the saved figure. The other public methods answer buttons or open the rate-us dialog.
void missioncomplete::onStart() {
  SavedState saved(engine().store());
  m_scene = world().activeSceneName();
  levelvalue = saved.levelvalue1ForMission();
  if (m_scene == scenes::winscene) {
    ProgressAchievementHandle::Report(engine(), achievementevents::missionwon);
    if (levelvalue == 15) {
      // The step to 16 is saved before the story loads, so the next win counts from 16 and does
      // not come back to this branch.
      levelvalue = 16;
      saved.setLevelvalue1(levelvalue);
      world().loadScene(scenes::storyscene);
    } else if (levelvalue == keys::missionCount) {
      // The level stays at the last mission, so winning it again leads to the story again.
      world().loadScene(scenes::storyscene);  // the campaign ends on mission 30
    } else {
      levelvalue = addSaturated(levelvalue, 1);
      saved.setLevelvalue1(levelvalue);
    }
  }
  // No branch above returns, so the coins are also credited when the story scene has been
  // requested.
  missionCoins_ = saved.collectedcoins();
  invoke("showdialogvaluenow", 1.0);
  coinsvalue = saved.addCoins(missionCoins_);
  if (AudioSource* s = Source.get()) s->playOneShot(successsound);
  invoke("bulletsound", 2.0);
  if (Text* t = coinstext.get()) t->text = std::to_string(coinsvalue);
}

void missioncomplete::showdialogvaluenow() {
  SavedState saved(engine().store());
  showdialogvalue = addSaturated(saved.dialogvalue(), 1);
  saved.setDialogvalue(showdialogvalue);
  // With the limit at 4, a saved 3 becomes 4, opens the dialog and is stored as 0, so the next
  // showing counts as 1.
  if (showdialogvalue == kRateUsEvery) {
    setShown(RateUsdialog, true);
    showdialogvalue = 0;
    saved.setDialogvalue(0);
  }
}

void missioncomplete::bulletsound() {
  if (AudioSource* s = Source.get()) s->playOneShot(firesound);
}

void missioncomplete::click() {
  if (AudioSource* s = Source.get()) s->playOneShot(btnsound);
}

void missioncomplete::OnNextClick() {
  click();
  SceneLoader::request(world(), scenes::gameplay);
}

void missioncomplete::OnRetryClick() {
  click();
  SceneLoader::request(world(), scenes::gameplay);
}

void missioncomplete::OnHomeClick() {
  click();
  SceneLoader::request(world(), scenes::mainmenu);
}

void missioncomplete::OnRateUsClick() {
  click();
  engine().app().openUrl(engine().settings().getString("rate.missions"));
}

void missioncomplete::OnRateUsclick() { OnRateUsClick(); }

void missioncomplete::OnLaterclick() {
  click();
  setShown(RateUsdialog, false);
}

void missioncomplete::enablerateusdialog() { setShown(RateUsdialog, true); }

// "collectedcoins" is reset when the next mission starts, so the doubling
// goes straight into the balance.
void missioncomplete::On2xcoin() {
  if (doubled_) return;
  // Set before paying, so a repeated call ends above even when no button is there to disable.
  doubled_ = true;
  click();
  coinsvalue = SavedState(engine().store()).addCoins(missionCoins_);
  if (Text* t = coinstext.get()) t->text = std::to_string(coinsvalue);
  if (Button* b = doublecoinsbutton.get()) b->interactable = false;
}

}  // namespace sniper
