// Builds the shared frame of the mission-complete and mission-failed screens.
#include "content/ResultScreen.h"

#include "content/AdsContent.h"
#include "content/Effects.h"
#include "content/MenuWidgets.h"
#include "menus/missioncomplete.h"
#include "platform/core/World.h"

namespace sniper {

using namespace menus;

ResultScreen buildResultScreen(World& w, const ResultScreenText& text) {
  GameObject& root = canvas(w);
  panel(w, root, "Backdrop", fullScreen(), palette::backdrop);
  GameObject& screenObj = w.create(text.objectName, &root);
  missioncomplete& screen = screenObj.add<missioncomplete>();
  GameObject& soundObj = w.create("Sound", &root);
  screen.Source = &soundObj.add<AudioSource>();
  screen.btnsound = "btnclick";
  screen.successsound = text.openSound;
  screen.firesound = "shot";

  GameObject& card = panel(w, root, "Card", centred(0.f, 40.f, 1100.f, 760.f), palette::dialog);
  addTitleGradient(label(w, card, "Title", text.title, centred(0.f, 320.f, 1000.f, 110.f), 80.f, palette::gold).object());
  label(w, card, "Subtitle", text.subtitle, centred(0.f, 220.f, 1000.f, 60.f), 36.f);
  label(w, card, "CoinsLabel", "BALANCE", centred(-140.f, 90.f, 300.f, 70.f), 40.f);
  screen.coinstext = &label(w, card, "Coins", "0", centred(140.f, 90.f, 300.f, 90.f), 64.f, palette::gold);
  addAdsCaller(card);
  button(w, root, "RateUs", "RATE US", rectAt(1.f, 0.f, -180.f, 80.f, 260.f, 90.f), screen, "OnRateUsClick", {}, palette::quietButton);

  GameObject& rate = dialog(w, root, "RateUsDialog", centred(0.f, 0.f, 1000.f, 520.f));
  label(w, rate, "Title", "ENJOYING THE HUNT?", centred(0.f, 160.f, 900.f, 90.f), 60.f, palette::gold);
  label(w, rate, "Body", "Rate us and tell other snipers.", centred(0.f, 50.f, 900.f, 60.f), 38.f);
  button(w, rate, "Rate", "RATE NOW", centred(-200.f, -140.f, 340.f, 110.f), screen, "OnRateUsclick");
  button(w, rate, "Later", "LATER", centred(200.f, -140.f, 340.f, 110.f), screen, "OnLaterclick", {}, palette::quietButton);
  screen.RateUsdialog = rate;

  sceneLoader(w, root);
  return {root, card, screen};
}

}  // namespace sniper
