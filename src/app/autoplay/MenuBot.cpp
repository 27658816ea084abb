// The main menu's first-start dialogs and the way through the level
// selection into a mission.
#include "app/autoplay/MenuBot.h"

#include <string>

#include "app/autoplay/BotHands.h"
#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "state/SavedState.h"

namespace sniper {

namespace {

// Walks the main menu one step at a time: each act looks at what is on screen, makes at most one
// move and returns, so the scene can react before the next look. Dialogs are answered first, then
// comes the shop or the mission panel. begin must run for each fresh menu, because any status but
// Working is final and later acts just return it.
constexpr const char* kPrivacy = "Canvas/PrivacyPolicy";
constexpr const char* kPrivacyContinue = "Canvas/PrivacyPolicy/Continue";
constexpr const char* kPrivacyWarningAccept = "Canvas/PrivacyPolicy/Warning/Accept";
constexpr const char* kNameDialog = "Canvas/NameDialog";
constexpr const char* kNameField = "Canvas/NameDialog/NameField";
constexpr const char* kNameConfirm = "Canvas/NameDialog/Confirm";
constexpr const char* kWelcome = "Canvas/WelcomeDialog";
constexpr const char* kMissionsButton = "Canvas/MainPanel/Missions";
constexpr const char* kRiflesButton = "Canvas/MainPanel/Shop";
constexpr const char* kMissionPanel = "Canvas/MissionPanel";
constexpr const char* kNextPage = "Canvas/MissionPanel/Next";
constexpr const char* kPreviousPage = "Canvas/MissionPanel/Previous";
constexpr const char* kPlay = "Canvas/MissionPanel/Play";

constexpr const char* kCallSigns[] = {"Ghost", "Viper", "Hawk", "Raven", "Wolf", "Falcon"};

// Pages count from 0 but chapter objects from 1: page 0 is "Canvas/MissionPanel/Chapter1".
std::string chapterPath(int page) { return std::string(kMissionPanel) + "/Chapter" + std::to_string(page + 1); }

std::string levelPath(int level) {
  return chapterPath(LevelSelection::pageOf(level)) + "/Level" + std::to_string(level);
}

}  // namespace

void MenuBot::begin(int mission, bool visitShop) {
  mission_ = mission;
  visitShop_ = visitShop;
  framesIn_ = 0;
  nextActionAt_ = 0.0;
  typed_ = false;
  chosen_ = false;
  status_ = Status::Working;
}

void MenuBot::pause(double minSeconds, double maxSeconds) {
  nextActionAt_ = engine_.clock().realTime +
                  random_.range(static_cast<float>(minSeconds), static_cast<float>(maxSeconds));
}

// The scene's scripts have started and the last click has had its moment.
bool MenuBot::ready() {
  ++framesIn_;
  // Counts calls made while Working, so the third act after begin is the first that can do
  // anything.
  return framesIn_ > 2 && engine_.clock().realTime >= nextActionAt_;
}

MenuBot::Status MenuBot::act() {
  if (status_ != Status::Working || !ready()) return status_;

  if (hands_.shown(kPrivacy)) {
    // Continue is tried first; when it cannot be clicked, the warning's Accept is tried instead.
    if (!hands_.click(kPrivacyContinue)) hands_.click(kPrivacyWarningAccept);
    pause(0.3, 0.6);
    return status_;
  }
  if (hands_.shown(kNameDialog)) {
    if (!typed_) {
      callSign_ = kCallSigns[random_.range(0, static_cast<int>(std::size(kCallSigns)))];
      // A failed typing leaves typed_ false, so a later act picks a name and types again; Confirm
      // is pressed only after it succeeded.
      typed_ = hands_.type(kNameField, callSign_);
      pause(0.4, 0.9);
    } else {
      hands_.click(kNameConfirm);
      pause(0.2, 0.4);
    }
    return status_;
  }
  // Nothing is clicked here: the status stays Working until the welcome is no longer shown.
  if (hands_.shown(kWelcome)) return status_;

  if (visitShop_) return status_ = hands_.click(kRiflesButton) ? Status::Shopping : Status::Working;
  if (mission_ <= 0) return status_ = Status::Idle;
  return status_ = chooseMission();
}

MenuBot::Status MenuBot::chooseMission() {
  if (!hands_.shown(kMissionPanel)) {
    hands_.click(kMissionsButton);
    pause(0.3, 0.6);
    return Status::Working;
  }
  highestOpen_ = SavedState(engine_.store()).levelvalueForMenus();
  const int page = LevelSelection::pageOf(mission_);
  if (!hands_.shown(chapterPath(page))) {
    // Finds the page now showing, to know which way to turn: with page 0 shown and page 2 wanted,
    // Next is clicked once in this act and again in a later one. If no page is shown, the count
    // ends at kPageCount and Previous is clicked.
    int shownPage = 0;
    while (shownPage < LevelSelection::kPageCount && !hands_.shown(chapterPath(shownPage))) ++shownPage;
    hands_.click(shownPage < page ? kNextPage : kPreviousPage);
    pause(0.2, 0.4);
    return Status::Working;
  }
  const std::string level = levelPath(mission_);
  if (hands_.shown(level + "/Lock")) return Status::Locked;
  if (!chosen_) {
    chosen_ = hands_.click(level);
    pause(0.2, 0.5);
    return Status::Working;
  }
  // Play is pressed only once the saved state names the wanted mission, so a different level is
  // not started by mistake.
  if (SavedState(engine_.store()).levelvalue1() != mission_) {
    chosen_ = false;  // the press did not take: choose again
    return Status::Working;
  }
  return hands_.click(kPlay) ? Status::Started : Status::Working;
}

}  // namespace sniper
