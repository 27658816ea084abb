// Level selection start-up, choosing, unlocking and paging.
#include "menus/LevelSelection.h"

#include <algorithm>

#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturate.h"
#include "platform/core/SceneLoader.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {


// The panel works from ul, the highest unlocked mission, and from nextpreviousvalue, the page on
// show. Start-up loads ul, opens its page and takes the locks off up to it; videofuntion raises ul
// by one and saves it. A click judges a mission by its lock overlay, not by ul, and only saves the
// choice, so the scene changes later through OnPlayClick or OnNext.
int LevelSelection::pageOf(std::int32_t level) {
  // Level 10 is still on page 0 and 11 opens page 1. Anything above 20 lands on the last page, 31
  // included.
  if (level <= kLevelsPerPage) return 0;
  if (level <= 2 * kLevelsPerPage) return 1;
  return 2;
}

void LevelSelection::onStart() {
  world().setTimeScale(1.0);
  SavedState saved(engine().store());
  ul = saved.levelvalueForMenus();
  saved.setLevelvalue(ul);
  showPage(pageOf(ul));
  openUpTo(ul);
  if (ul > keys::missionCount) setShown(watchvideobuttons, false);
  // Past the last mission every mission is open; mark the last one.
  const std::int32_t marked = std::clamp<std::int32_t>(ul, 1, keys::missionCount);
  setShown(entry(selectedbtnanim, marked - 1), true);
}

GameObject* LevelSelection::lockOf(int level) const {
  GameObject* button = entry(levels, static_cast<long long>(level) - 1);
  return button ? button->child(1) : nullptr;
}

void LevelSelection::openUpTo(std::int32_t level) {
  // The level may be 31 or more, so the count of buttons bounds the loop. A level of 0 or less
  // opens nothing, and no lock is ever put back here.
  const std::int32_t last = std::min<std::int32_t>(level, static_cast<std::int32_t>(levels.size()));
  for (std::int32_t n = 1; n <= last; ++n)
    if (GameObject* lock = lockOf(n)) lock->setActive(false);
}

void LevelSelection::showPage(int page) {
  nextpreviousvalue = page;
  for (int i = 0; i < static_cast<int>(Chapters.size()); ++i)
    setShown(Chapters[static_cast<std::size_t>(i)], i == page);
}

void LevelSelection::playOnce(const SoundClip& c) {
  if (AudioSource* s = source.get()) s->playOneShot(c);
}

void LevelSelection::Onlevelclick(int level) {
  if (level < 1 || level > static_cast<int>(levels.size())) {
    engine().log().error("LevelSelection: no level button " + std::to_string(level) +
                         "; buttons are 1.." + std::to_string(levels.size()));
    return;
  }
  // Tested before the markers are touched, so a click on a locked mission leaves the earlier
  // choice marked and saved.
  if (shownSelf(lockOf(level))) {
    engine().log().info("checkrun");
    playOnce(levellockedsound);
    return;
  }
  for (const ObjRef& marker : selectedbtnanim) setShown(marker, false);
  setShown(entry(selectedbtnanim, level - 1), true);
  engine().log().info("checkrun");
  playOnce(clip);
  SavedState(engine().store()).setLevelvalue1(level);
}

void LevelSelection::OnPlayClick() { SceneLoader::request(world(), scenes::gameplay); }

void LevelSelection::OnNext() {
  // "levelvalue" is 31 once mission 30 is won; the newest mission is still 30.
  const std::int32_t newest =
      std::clamp<std::int32_t>(SavedState(engine().store()).levelvalue(), 1, keys::missionCount);
  // Replaces whatever Onlevelclick saved: the newest mission is played even if an older one is
  // marked.
  SavedState(engine().store()).setLevelvalue1(newest);
  setShown(loading, true);
  world().loadScene(scenes::Gameplay);
}

void LevelSelection::OnUnlockwatchvideoclick() { videofuntion(); }

void LevelSelection::videofuntion() {
  // Counts on from the ul held since start-up: 12 becomes 13, is saved, and button 13 loses its
  // lock.
  ul = addSaturated(ul, 1);
  SavedState(engine().store()).setLevelvalue(ul);
  openUpTo(ul);
  if (ul >= keys::missionCount) setShown(watchvideobuttons, false);
}

void LevelSelection::OnNextclick() {
  playOnce(clip);
  if (nextpreviousvalue >= kPageCount - 1) return;
  showPage(nextpreviousvalue + 1);
}

void LevelSelection::OnPreviousClick() {
  playOnce(clip);
  if (nextpreviousvalue <= 0) return;
  showPage(nextpreviousvalue - 1);
}

void LevelSelection::Onback() {
  playOnce(clip);
  object().setActive(false);
}

}  // namespace sniper
