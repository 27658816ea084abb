// Achievement progress and unlocks over the saved state, the list view that
// fills the panel's entries, and the unlock banner.
#include "platform/components/achievements/Achievements.h"

#include <algorithm>

#include "platform/core/AssetNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturate.h"

namespace sniper {

// Progress and unlock flags live in the store under keys built from the id, while the list and the
// queue of unlock notices stay in memory. Reported events reach addProgress, which saves the new
// total, sets the flag and queues a notice once the target is met, and raises the revision. The
// list view compares that revision with the last one it saw and refills its entries only when they
// differ. The banner takes notices from the queue one at a time.
std::string Achievements::progressKey(int id) {
  return "achievements." + std::to_string(id) + ".progress";
}

std::string Achievements::unlockedKey(int id) {
  return "achievements." + std::to_string(id) + ".unlocked";
}

void Achievements::setList(std::vector<AchievementDef> list) {
  list_ = std::move(list);
  // An id is the position in the list, which lets find index directly. Saved progress therefore
  // belongs to a position, and reordering the list would hand it to another achievement.
  for (std::size_t i = 0; i < list_.size(); ++i) list_[i].id = static_cast<int>(i);
  ++revision_;
}

const AchievementDef* Achievements::find(int id) const {
  if (id < 0 || id >= static_cast<int>(list_.size())) return nullptr;
  return &list_[static_cast<std::size_t>(id)];
}

const AchievementDef* Achievements::findByHeader(std::string_view header) const {
  for (const auto& a : list_)
    if (a.header == header) return &a;
  return nullptr;
}

std::int32_t Achievements::progress(int id) const {
  return find(id) ? engine_.store().getInt(progressKey(id), 0) : 0;
}

bool Achievements::unlocked(int id) const {
  return find(id) && engine_.store().getInt(unlockedKey(id), 0) == 1;
}

bool Achievements::addProgress(int id, std::uint8_t amount) {
  const AchievementDef* a = find(id);
  if (!a) {
    engine_.log().error("achievement " + std::to_string(id) + " does not exist (ids 0 to " +
                        std::to_string(static_cast<int>(list_.size()) - 1) +
                        "); no progress added");
    return false;
  }
  // Both cases count as success with nothing written, so an unlocked achievement does not queue a
  // second notice.
  if (amount == 0 || unlocked(id)) return true;
  Store& store = engine_.store();
  // The sum is capped at the target: 8 of 10 plus 5 stores 10. A target of 0 or below stores 0 and
  // unlocks at the first amount above zero.
  const std::int32_t now = std::min(addSaturated(progress(id), amount), std::max(a->target, 0));
  store.setInt(progressKey(id), now);
  if (now >= a->target) {
    store.setInt(unlockedKey(id), 1);
    notices_.push_back(id);
    engine_.log().info("achievement unlocked: " + a->header);
  }
  ++revision_;
  return true;
}

bool Achievements::addProgress(std::string_view header, std::uint8_t amount) {
  const AchievementDef* a = findByHeader(header);
  if (!a) {
    engine_.log().error("no achievement has the header '" + std::string(header) +
                        "'; no progress added");
    return false;
  }
  return addProgress(a->id, amount);
}

bool Achievements::addProgress(const AchievementDef& achievement, std::uint8_t amount) {
  return addProgress(achievement.id, amount);
}

int Achievements::report(std::string_view event, std::uint8_t amount) {
  int advanced = 0;
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (list_[i].event != event) continue;
    addProgress(static_cast<int>(i), amount);
    // Matches that are already unlocked count too, so a result of 0 means that no achievement is
    // tied to the event.
    ++advanced;
  }
  return advanced;
}

std::optional<int> Achievements::takeUnlockNotice() {
  if (notices_.empty()) return std::nullopt;
  const int id = notices_.front();
  notices_.pop_front();
  return id;
}

// --- List view ---------------------------------------------------------------

GameObject* AchievementListView::entryObject(std::size_t i) const {
  return i < entries_.size() ? entries_[i].root.get() : nullptr;
}

void AchievementListView::onEnable() {
  if (!built_)
    build();
  else
    catchUp();
}

// An entry's own shown hook may have hidden claim buttons after the first
// fill (when the list is built inside a scene build); the first showing
// offers every unlocked achievement's button, so put them back once.
void AchievementListView::onStart() {
  for (auto& e : entries_) fill(e, true);
}

void AchievementListView::onFrame() { catchUp(); }

void AchievementListView::catchUp() {
  const auto& achievements = engine().service<Achievements>();
  // This runs every frame, so an unchanged revision ends it before any widget is touched.
  if (achievements.revision() == seenRevision_) return;
  seenRevision_ = achievements.revision();
  for (auto& e : entries_) {
    // Read before fill overwrites it, because only the change from locked to unlocked shows the
    // claim button and plays the effect.
    const bool wasUnlocked = e.unlocked;
    // The claim button is left alone here; otherwise one hidden since its first showing would come
    // back whenever another achievement raises the revision.
    fill(e, false);
    if (!wasUnlocked && e.unlocked) {
      GameObject* root = e.root.get();
      AchievementListEntry* entry =
          root ? root->getInChildren<AchievementListEntry>(true) : nullptr;
      if (!entry) continue;
      if (Button* b = entry->listWidgets().claim) b->object().setActive(true);
      entry->playUnlockEffect();
    }
  }
}

void AchievementListView::build() {
  // Set before the template check, so a missing template is reported once and not at every enable.
  built_ = true;
  const auto& achievements = engine().service<Achievements>();
  seenRevision_ = achievements.revision();
  if (!entryTemplate) {
    engine().log().error("achievement list '" + object().path() +
                         "' has no entry template; the list stays empty");
    return;
  }
  GameObject* parent = content.get() ? content.get() : &object();
  const int cols = std::max(columns, 1);
  {
    // The entries' own hooks run at the end of this batch, with their ids set.
    BuildBatch batch(world());
    for (const auto& a : achievements.list()) {
      GameObject& copy =
          world().instantiate(*entryTemplate, Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f), parent);
      auto* entry = copy.getInChildren<AchievementListEntry>(true);
      if (!entry) {
        engine().log().error("achievement entry template '" + entryTemplate->name +
                             "' has no list entry script; entry " + std::to_string(a.id) +
                             " left out");
        world().destroyNow(copy);
        continue;
      }
      entry->setListId(a.id);
      // With 2 columns, id 5 goes to column 1 (5 % 2) and row 2 (5 / 2), a shift of one columnStep
      // and two rowStep.
      const Vec2 shift =
          columnStep * static_cast<float>(a.id % cols) + rowStep * static_cast<float>(a.id / cols);
      for (Widget* w : copy.getAllInChildren<Widget>(true)) w->rect.offset += shift;
      entries_.push_back(Entry{copy, a.id, false});
    }
  }
  for (auto& e : entries_) fill(e, true);
}

void AchievementListView::fill(Entry& e, bool setClaimButton) {
  GameObject* root = e.root.get();
  AchievementListEntry* entry = root ? root->getInChildren<AchievementListEntry>(true) : nullptr;
  const auto& achievements = engine().service<Achievements>();
  const AchievementDef* a = achievements.find(e.id);
  if (!entry || !a) return;
  e.unlocked = achievements.unlocked(e.id);
  const AchievementEntryWidgets w = entry->listWidgets();
  if (w.header) w.header->text = a->header;
  if (w.state) w.state->text = e.unlocked ? unlockedText : lockedText;
  if (w.reward) w.reward->text = std::to_string(a->reward);
  if (w.icon) {
    w.icon->sprite = e.unlocked ? a->icon : lockedIcon;
    w.icon->color = e.unlocked ? unlockedIconColour : lockedIconColour;
  }
  if (w.progress) {
    w.progress->minValue = 0.f;
    w.progress->maxValue = 1.f;
    // Progress of 8 towards 20 gives 0.4. A target of 0 or below has no usable ratio and shows a
    // full bar, which also avoids dividing by zero.
    const float fraction = a->target > 0 ? static_cast<float>(achievements.progress(e.id)) /
                                               static_cast<float>(a->target)
                                         : 1.f;
    w.progress->setValue(fraction);
  }
  if (setClaimButton && w.claim) w.claim->object().setActive(e.unlocked);
}

// --- Unlock banner -------------------------------------------------------------

void AchievementUnlockNotice::onFrame() {
  const double now = world().clock().realTime;
  GameObject* b = banner.get();
  if (showing_) {
    // While a banner is up, further notices wait in the queue, so several unlocks at once are
    // shown one after another.
    if (now < hideAt_) return;
    showing_ = false;
    if (b) b->setActive(false);
  }
  auto& achievements = engine().service<Achievements>();
  const std::optional<int> id = achievements.takeUnlockNotice();
  if (!id) return;
  const AchievementDef* a = achievements.find(*id);
  // The notice has already left the queue, so an id that the current list lacks is dropped and the
  // next frame tries the one after it.
  if (!a) return;
  if (Text* t = text.get())
    t->text = "ACHIEVEMENT UNLOCKED: " + a->header + "\nCLAIM " + std::to_string(a->reward) +
              " COINS IN ACHIEVEMENTS";
  if (b) b->setActive(true);
  showing_ = true;
  hideAt_ = now + showSeconds;
}

void AchievementListView::listAssets(AssetNames& out) const {
  out.sprite(lockedIcon);
  // Icons of locked achievements are listed as well, since an unlock swaps lockedIcon for the
  // achievement's own icon while the view is showing.
  for (const AchievementDef& a : engine().service<Achievements>().list()) out.sprite(a.icon);
}

}  // namespace sniper
