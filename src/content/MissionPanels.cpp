// Builds the countdown and the health, power and ammunition panels.
#include "content/MissionPanels.h"

#include "content/AdsContent.h"
#include "content/Prefabs.h"
#include "level/GamePlay.h"
#include "level/giveammo.h"
#include "level/healthbarslider.h"
#include "level/healthchecker.h"
#include "level/leveltimer.h"
#include "level/powerlockedtimer.h"
#include "content/MenuWidgets.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/components/fps/AmmoDisplay.h"
#include "platform/components/fps/FpsPlayer.h"
#include "platform/components/fps/HealthDisplay.h"

namespace sniper {

namespace {

using namespace menus;

constexpr Color kBarColor{0.85f, 0.25f, 0.2f, 1.f};
constexpr Color kWarning{1.f, 0.45f, 0.3f, 1.f};

// A full draining bar under `parent`.
Image& offerBar(World& w, GameObject& parent, float y) {
  // Back and fill use the same rect although one is the child of the other, since rects refer to
  // the screen. Change both together or the fill slips off its frame.
  GameObject& back = panel(w, parent, "BarBack", centred(0.f, y, 700.f, 36.f), palette::quietButton);
  GameObject& fill = w.create("Bar", &back);
  Image& bar = fill.add<Image>();
  bar.sprite = "bar";
  // Fill mode lets the bar shrink through fillAmount, from 1 (full) to 0, without touching its
  // rect. The image is returned so the caller can hand it to the script that drains it.
  bar.filled = true;
  bar.fillAmount = 1.f;
  bar.color = kBarColor;
  bar.rect = centred(0.f, y, 700.f, 36.f);
  return bar;
}

// The shared frame of the offers: hidden and modal, with the title at 210 and the text at 110. The
// callers put their bar at 10 and their buttons at -170, so the parts do not overlap.
GameObject& offerPanel(World& w, GameObject& canvas, const char* name, const char* title,
                       const char* body) {
  GameObject& p = dialog(w, canvas, name, centred(0.f, 0.f, 1000.f, 600.f));
  label(w, p, "Title", title, centred(0.f, 210.f, 900.f, 100.f), 72.f, kWarning);
  label(w, p, "Body", body, centred(0.f, 110.f, 900.f, 60.f), 36.f);
  return p;
}

}  // namespace

// Builds each offer hidden and connects it to the script that needs it. Panels are drawn in the
// order they are created, so the order of these blocks matters.
void addTimerAndOffers(World& w, GameObject& canvas, GamePlay& gp) {
  // Videos from the ad manager; a mission loaded directly brings its own.
  addAdsManager(w);
  showrewardedvideoad& videos = addRewardedVideos(canvas);

  // Countdown and the time-up offer.
  GameObject& timerObj = w.create("Timer", &canvas);
  Text& timeText = timerObj.add<Text>("0:00");
  timeText.rect = rectAt(0.5f, 1.f, 0.f, -60.f, 260.f, 80.f);
  timeText.fontSize = 64.f;
  timeText.color = palette::gold;
  AudioSource& tick = timerObj.add<AudioSource>();
  leveltimer& timer = timerObj.add<leveltimer>();
  timer.source = &tick;
  timer.tiktiksound = "tick";

  GameObject& timeUp = offerPanel(w, canvas, "TimeUp", "TIME UP", "Watch a video for one more minute.");
  // The button is kept in a variable because its video binding has to wait until the "NoVideo"
  // panel exists, at the end of this function.
  Button& revive = button(w, timeUp, "Revive", "+1 MINUTE (VIDEO)", centred(200.f, -170.f, 420.f, 110.f), timer,
                          "Revivetime", {}, palette::good);
  Image& timeUpBar = offerBar(w, timeUp, 10.f);
  // The drain script sits on the panel it belongs to, and GIVE UP calls that script instead of the
  // timer.
  barslider& timeUpDrain = timeUp.add<barslider>();
  timeUpDrain.barimg = &timeUpBar;
  button(w, timeUp, "GiveUp", "GIVE UP", centred(-240.f, -170.f, 320.f, 110.f), timeUpDrain, "OnCrossclick", {},
         palette::quietButton);
  timer.watchvideoui = timeUp;

  // Health: percentage, power offer, critical-health video, mission failed.
  GameObject& hub = gp.object();
  healthchecker& checker = hub.add<healthchecker>();
  Text& percent = label(w, canvas, "HealthPercent", "100%", rectAt(0.f, 0.f, 140.f, 60.f, 220.f, 70.f), 48.f);
  checker.health1 = &percent;
  // Without a player, or with one that has no FpsPlayer, the field keeps its default and the rest
  // of the panels are still built.
  if (FpsPlayer* player = gp.player ? gp.player->get<FpsPlayer>() : nullptr) checker.playerhealth = player;
  // The display is looked up by name among the canvas's children, so it has to be created before
  // this function runs. If it is not found, this step is skipped.
  if (GameObject* display = canvas.findChild(prefabs::kHealthDisplayName)) {
    checker.health = display->get<HealthDisplay>();
    // The percentage label stands in for the framework's own number.
    if (Text* number = display->get<Text>()) number->setEnabled(false);
  }

  GameObject& powerTimerObj = w.create("PowerTimer", &canvas);
  powerTimerObj.setActive(false);
  // The starting "12" matches the 12 seconds promised in the offer's text below; change them
  // together.
  Text& powerText = powerTimerObj.add<Text>("12");
  powerText.rect = rectAt(0.5f, 1.f, 0.f, -250.f, 200.f, 90.f);
  powerText.fontSize = 72.f;
  powerText.color = palette::good;
  powerTimerObj.add<powerlockedtimer>().timer = &powerText;
  checker.healthtimertext = powerTimerObj;
  // The power calms the enemies through the level controller's own behaviour
  // changer, which the controller takes back once the power timer ends.
  checker.enimiesaichanger = gp.enimiesbehaviourchanger;

  GameObject& power = offerPanel(w, canvas, "PowerOffer", "LOW HEALTH",
                                 "Use your power: the enemies hold fire for 12 seconds.");
  // USE POWER goes to the checker, which owns the effect, while NO THANKS goes to the panel's own
  // drain script.
  button(w, power, "UsePower", "USE POWER", centred(200.f, -170.f, 360.f, 110.f), checker,
         "Onhealthdisablerclick", {}, palette::good);
  Image& powerBar = offerBar(w, power, 10.f);
  healthbarslider& powerDrain = power.add<healthbarslider>();
  powerDrain.barimg = &powerBar;
  button(w, power, "Close", "NO THANKS", centred(-220.f, -170.f, 320.f, 110.f), powerDrain, "OnCrossclick", {},
         palette::quietButton);
  checker.healthui = power;

  GameObject& healthVideo = offerPanel(w, canvas, "HealthVideo", "CRITICAL HEALTH", "Watch a video to heal.");
  // This button's target is the video component, not the checker, and bindHealthVideo then
  // receives the same pair.
  Button& heal = button(w, healthVideo, "Watch", "HEAL (VIDEO)", centred(0.f, -170.f, 420.f, 110.f), videos,
                        "Showrewardhealth", {}, palette::good);
  bindHealthVideo(heal, videos);
  checker.watchvideo = healthVideo;
  // Unlike the other offers, this bar goes straight to the checker, and the panel has no drain
  // script of its own.
  checker.barimg = &offerBar(w, healthVideo, 10.f);

  GameObject& failed = offerPanel(w, canvas, "MissionFailed", "MISSION FAILED", "You were hit too many times.");
  Image& failedBar = offerBar(w, failed, 10.f);
  barslider& failedDrain = failed.add<barslider>();
  failedDrain.barimg = &failedBar;
  // CONTINUE runs the same operation on the drain script as the closing buttons of the offers
  // above.
  button(w, failed, "Continue", "CONTINUE", centred(0.f, -170.f, 360.f, 110.f), failedDrain, "OnCrossclick");
  addAdsCaller(failed);
  checker.levelfail = failed;


  // Ammunition: the refill offer of the equipped rifle.
  GameObject& ammoObj = w.create("AmmoCheck", &canvas);
  giveammo& ammo = ammoObj.add<giveammo>();
  ammo.ammoToAdd = 20;
  // As with the health display, a missing ammunition display leaves the field at its default.
  if (GameObject* display = canvas.findChild(prefabs::kAmmoDisplayName))
    ammo.ammovalue = display->get<AmmoDisplay>();
  GameObject& outOfAmmo = offerPanel(w, canvas, "OutOfAmmo", "OUT OF AMMO", "Take a refill for your rifle.");
  button(w, outOfAmmo, "Refill", "REFILL", centred(0.f, -170.f, 360.f, 110.f), ammo, "givegunammo", {},
         palette::good);
  ammo.ammofailscreen = outOfAmmo;

  // Last, so it shows above the offer that found no video.
  GameObject& noVideo = offerPanel(w, canvas, "NoVideo", "NO VIDEO", "No video is available right now.");
  // OK is handled by the checker, which also receives the panel on the next line.
  button(w, noVideo, "Ok", "OK", centred(0.f, -170.f, 300.f, 110.f), checker, "OnSkipclick");
  checker.novideoavailable = noVideo;
  // Done last because it needs both the button from the time-up offer and the panel just created,
  // which it takes for the case that no video can be shown. The operation is the one the button
  // was made with, so rename both together.
  bindRewardedOffer(revive, timer, "Revivetime", {}, &noVideo);
}

}  // namespace sniper
