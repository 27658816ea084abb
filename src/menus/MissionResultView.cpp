// The result breakdown's texts.
#include "menus/MissionResultView.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "state/SavedState.h"

namespace sniper {

namespace {
// Fills the labels in one pass from the saved report when the screen starts. Labels that are not
// set are skipped, so a screen can carry just the ones it needs.
void set(const Ref<Text>& t, std::string text) {
  if (Text* label = t.get()) label->text = std::move(text);
}
}  // namespace

std::string MissionResultView::clock(int seconds) {
  // A negative time counts as 0 and reads "0:00". For 125 the parts are 2 and 5, and the padding
  // gives "2:05".
  seconds = std::max(seconds, 0);
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void MissionResultView::onStart() {
  const SavedState saved(engine().store());
  const SavedState::MissionResult r = saved.missionResult();
  set(kills, std::to_string(r.kills));
  set(finalShot, r.shotDistance > 0 ? std::to_string(r.shotDistance) + " m" : "-");
  set(timeLeft, clock(r.secondsLeft));
  set(coinsEarned, "+" + std::to_string(saved.collectedcoins()));
  // Any reason other than these two, an empty one included, gets the general text below.
  if (r.failReason == "time") {
    set(reason, "TIME UP");
    set(detail, "The clock ran out before the last target fell.");
  } else if (r.failReason == "killed") {
    set(reason, "KILLED IN ACTION");
    set(detail, "You took too many hits. Keep low behind the parapet.");
  } else {
    set(reason, "MISSION FAILED");
    set(detail, "The target got away. Regroup and try again.");
  }
}

}  // namespace sniper
