// Achievements: the list (each with header, icon, target progress, reward
// and the game event that advances it), progress and unlocked state in the
// saved-state store (keys "achievements.<id>.*"), the queue of unlock
// notices, the list view that fills one entry per achievement, and the
// banner that shows an unlock. Achievements is an Engine service; the list
// view and the banner are components of the scene that shows them.
// An achievement's id is its position in the list (0, 1, 2, ...): the list
// entries pass their position, and the payment looks the id up.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/ui/Ui.h"

namespace sniper {

class Engine;

struct AchievementDef {
  int id = 0;  // set to the list position by Achievements::setList
  std::string header;
  std::string description;
  std::string icon;  // sprite shown once unlocked
  std::int32_t target = 1;
  std::int32_t reward = 0;  // coins
  std::string event;        // the game event whose reports add progress
};

// The widgets of one list entry that the list view fills.
struct AchievementEntryWidgets {
  Text* header = nullptr;
  Text* state = nullptr;
  Text* reward = nullptr;
  Image* icon = nullptr;
  Slider* progress = nullptr;
  Button* claim = nullptr;
};

// Implemented by the game's list entry script, so the list view can fill an
// entry without knowing the script.
class AchievementListEntry {
 public:
  virtual ~AchievementListEntry() = default;
  virtual void setListId(int id) = 0;
  virtual AchievementEntryWidgets listWidgets() const = 0;
  // The entry's own unlock effect (a fade).
  virtual void playUnlockEffect() = 0;
};

class Achievements {
 public:
  static std::string progressKey(int id);  // "achievements.<id>.progress"
  static std::string unlockedKey(int id);  // "achievements.<id>.unlocked"

  explicit Achievements(Engine& engine) : engine_(engine) {}

  // Replaces the list; ids become the positions.
  void setList(std::vector<AchievementDef> list);
  const std::vector<AchievementDef>& list() const { return list_; }
  bool empty() const { return list_.empty(); }

  const AchievementDef* find(int id) const;
  const AchievementDef* findByHeader(std::string_view header) const;

  std::int32_t progress(int id) const;
  bool unlocked(int id) const;

  // Adds to the progress of an achievement that is not unlocked yet (the
  // progress stops at the target); reaching the target unlocks it and queues
  // its notice. False, with an error line, for an achievement not in the list.
  bool addProgress(int id, std::uint8_t amount);
  bool addProgress(std::string_view header, std::uint8_t amount);
  bool addProgress(const AchievementDef& achievement, std::uint8_t amount);
  // Adds to every achievement advanced by `event`; returns how many there are.
  int report(std::string_view event, std::uint8_t amount = 1);

  // The oldest unlock not yet shown, removed from the queue.
  std::optional<int> takeUnlockNotice();
  // Moves on whenever any progress or unlocked state changes.
  std::uint64_t revision() const { return revision_; }

 private:
  Engine& engine_;
  std::vector<AchievementDef> list_;
  std::deque<int> notices_;
  std::uint64_t revision_ = 0;
};

// The list of the achievements panel. When it first shows, it makes one
// entry per achievement from `entryTemplate`, in list order, gives each its
// position as id, fills header, state, icon, progress and reward, and shows
// the claim button of every unlocked achievement (whether claimed or not; an
// entry hides the button of a claimed achievement itself the next time it
// becomes active). An achievement unlocked while the list lives gets its
// claim button and its entry's unlock effect.
class AchievementListView : public ScriptOf<AchievementListView> {
 public:
  static constexpr std::string_view kClass = "AchievementListView";

  TemplateRef entryTemplate;
  ObjRef content;  // parent of the entries; this object when empty
  // Where entry i sits: column i % columns, row i / columns, as offsets
  // added to every widget of the template.
  int columns = 1;
  Vec2 columnStep{0.f, 0.f};
  Vec2 rowStep{0.f, -100.f};
  std::string lockedText = "LOCKED";
  std::string unlockedText = "UNLOCKED";
  std::string lockedIcon = "achievement_locked";
  Color lockedIconColour{0.35f, 0.35f, 0.38f, 1.f};
  Color unlockedIconColour{1.f, 0.82f, 0.25f, 1.f};

  std::size_t entryCount() const { return entries_.size(); }
  // The root object of entry `i`, or null.
  GameObject* entryObject(std::size_t i) const;

  void onEnable() override;
  void onStart() override;
  void onFrame() override;
  // The locked icon and every achievement's own.
  void listAssets(AssetNames& out) const override;

 private:
  struct Entry {
    ObjRef root;
    int id = 0;
    bool unlocked = false;
  };
  void build();
  // Refills the entries after progress changed; newly unlocked ones get
  // their claim button and unlock effect.
  void catchUp();
  void fill(Entry& e, bool setClaimButton);

  std::vector<Entry> entries_;
  bool built_ = false;
  std::uint64_t seenRevision_ = 0;
};

// The banner that announces an unlocked achievement, one at a time, for a
// few seconds of real time each. Unlocks wait in the queue for a scene that
// has a banner.
class AchievementUnlockNotice : public ScriptOf<AchievementUnlockNotice> {
 public:
  static constexpr std::string_view kClass = "AchievementUnlockNotice";

  ObjRef banner;
  Ref<Text> text;
  double showSeconds = 3.0;

  void onFrame() override;

 private:
  bool showing_ = false;
  double hideAt_ = 0.0;
};

}  // namespace sniper
