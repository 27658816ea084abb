// Builds the shared frame of the mission-complete and mission-failed screens.
#include "content/ResultScreen.h"

#include "content/AdsContent.h"
#include "content/Effects.h"
#include "content/MenuWidgets.h"
#include "menus/MissionResultView.h"
#include "menus/missioncomplete.h"
#include "platform/core/World.h"

namespace sniper {

using namespace menus;

namespace {

// Lays out one canvas around a single missioncomplete script, which receives the sounds, the
// balance label and the button clicks. The card's figures start empty and are handed by pointer to
// a MissionResultView. The failed flag decides which figures exist, and the caller gets the root,
// card and script back to add its own buttons.
constexpr Color kCaption{0.66f, 0.7f, 0.76f, 1.f};
constexpr Color kWarning{1.f, 0.45f, 0.3f, 1.f};

// One figure of the breakdown: a small caption over its value.
Text& figure(World& w, GameObject& stats, const char* name, const char* caption, float x, float y = 165.f) {
  // The caption object takes the figure's name plus a suffix, so "Kills" sits with "KillsCaption".
  // The value lies 50 lower: a caption at 165 puts it at 115.
  label(w, stats, std::string(name) + "Caption", caption, centred(x, y, 250.f, 44.f), 26.f, kCaption);
  return label(w, stats, name, "", centred(x, y - 50.f, 250.f, 64.f), 48.f);
}

void buildBreakdown(World& w, GameObject& card, bool failed, Text& subtitle) {
  GameObject& stats = w.create("Breakdown", &card);
  MissionResultView& view = stats.add<MissionResultView>();
  if (failed) {
    view.reason = &label(w, stats, "Reason", "", centred(0.f, 265.f, 1000.f, 76.f), 56.f, kWarning);
    // The failed card has no final shot or time left, so those two view fields are not assigned on
    // this path.
    view.detail = &subtitle;
    view.kills = &figure(w, stats, "Kills", "KILLS", -200.f, 140.f);
    view.coinsEarned = &figure(w, stats, "CoinsEarned", "COINS EARNED", 200.f, 140.f);
    return;
  }
  // Four columns 270 apart, symmetrical about the centre; at 250 wide they leave gaps of 20.
  view.kills = &figure(w, stats, "Kills", "KILLS", -405.f);
  view.finalShot = &figure(w, stats, "FinalShot", "FINAL SHOT", -135.f);
  view.timeLeft = &figure(w, stats, "TimeLeft", "TIME LEFT", 135.f);
  view.coinsEarned = &figure(w, stats, "CoinsEarned", "COINS EARNED", 405.f);
  view.coinsEarned->color = palette::gold;
}

}  // namespace

ResultScreen buildResultScreen(World& w, const ResultScreenText& text) {
  GameObject& root = canvas(w);
  backdrop(w, root, "Backdrop");
  GameObject& screenObj = w.create(text.objectName, &root);
  missioncomplete& screen = screenObj.add<missioncomplete>();
  GameObject& soundObj = w.create("Sound", &root);
  screen.Source = &soundObj.add<AudioSource>();
  screen.btnsound = "btnclick";
  screen.successsound = text.openSound;
  screen.firesound = "shot";

  GameObject& card = panel(w, root, "Card", centred(0.f, 20.f, 1160.f, 800.f), palette::dialog);
  addTitleGradient(label(w, card, "Title", text.title, centred(0.f, 340.f, 1000.f, 110.f), 80.f, palette::gold).object());
  // Made before the breakdown, which borrows it as the failure detail. It drops to 205 on a failed
  // card because the reason line takes 265.
  Text& subtitle = label(w, card, "Subtitle", text.subtitle, centred(0.f, text.failed ? 205.f : 265.f, 1000.f, 56.f), 32.f);
  buildBreakdown(w, card, text.failed, subtitle);
  label(w, card, "CoinsLabel", "BALANCE", centred(-140.f, 10.f, 300.f, 70.f), 40.f);
  screen.coinstext = &balanceLabel(w, card, centred(140.f, 10.f, 300.f, 90.f), 64.f);
  addAdsCaller(card);
  button(w, root, "RateUs", "RATE US", rectAt(1.f, 0.f, -180.f, 80.f, 260.f, 90.f), screen, "OnRateUsClick", {}, palette::quietButton);

  GameObject& rate = dialog(w, root, "RateUsDialog", centred(0.f, 0.f, 1000.f, 520.f));
  label(w, rate, "Title", "ENJOYING THE HUNT?", centred(0.f, 160.f, 900.f, 90.f), 60.f, palette::gold);
  label(w, rate, "Body", "Rate us and tell other snipers.", centred(0.f, 50.f, 900.f, 60.f), 38.f);
  // This operation differs from the corner button's "OnRateUsClick" only in the case of one
  // letter; keep both spellings apart.
  button(w, rate, "Rate", "RATE NOW", centred(-200.f, -140.f, 340.f, 110.f), screen, "OnRateUsclick");
  button(w, rate, "Later", "LATER", centred(200.f, -140.f, 340.f, 110.f), screen, "OnLaterclick", {}, palette::quietButton);
  screen.RateUsdialog = rate;

  sceneLoader(w, root);
  return {root, card, screen};
}

}  // namespace sniper
